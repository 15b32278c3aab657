// Finding packaged files, the writable directory, and atomic writes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/PreviousState.h"
#include "engine/platform/SaveJournal.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::FileUtils;

namespace {

// Writes through the standard library, past FileUtils and the journal, so a test's files do not
// depend on the code under test. The parent folders come first because an ofstream cannot create
// them, and the temporary stream closes at the end of its statement, so the file is complete on
// return.
void writeFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// What the disk holds, once the saves on their way are done.
// The files of a folder but the journal's lock and its previous-state
// folders.
std::vector<std::string> filesIn(const std::string& dir)
{
    // writeFileAtomically can return while the save is still on its way, so a listing without this
    // flush could catch the folder halfway. The answer is dropped: a test that expects a failed
    // save calls flush itself first, as FailedWriteKeepsTheOldFileAndSaysSo does.
    engine::SaveJournal::getInstance()->flush();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename();
        bool previous = entry.is_directory() && name.rfind("previous.", 0) == 0;
        // Temporaries are not filtered out, so one left behind shows up as an extra name and fails
        // the comparison.
        if (!previous && name != engine::SaveJournal::lockName()) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// getInstance hands out one shared object, so search paths set by a test would reach the next one
// unless they were put back. The tests also count on dir being the writable directory, since they
// find bare names such as saved.plist in it.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { saved = files->getSearchPaths(); }
    void TearDown() override { files->setSearchPaths(saved); }

    test::TempDir dir;
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> saved;
};

TEST_F(FileUtilsTest, FullPathSearchesThePathsInOrderThenTheWritableDirectory)
{
    std::string packs = dir.path() + "packs/";
    writeFile(packs + "first/both.plist", "1");
    writeFile(packs + "second/both.plist", "2");
    writeFile(packs + "second/only.plist", "3");
    writeFile(dir.file("saved.plist"), "4");
    writeFile(packs + "second/sub/deep.png", "5");
    // One path lacks the closing slash and the other has it, and both must join with a name
    // correctly.
    files->setSearchPaths({packs + "first", packs + "second/"});

    struct Case {
        std::string name;
        std::string expected;
    } cases[] = {
        {"both.plist", packs + "first/both.plist"},
        {"only.plist", packs + "second/only.plist"},
        {"sub/deep.png", packs + "second/sub/deep.png"},
        {"saved.plist", dir.file("saved.plist")},
        {"missing.plist", ""},
        {"", ""},
        {"sub", ""},  // a folder is not a file
        {packs + "second/only.plist", packs + "second/only.plist"},
        {packs + "nowhere.plist", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << c.name;
        EXPECT_EQ(files->isFileExist(c.name), !c.expected.empty()) << c.name;
    }
}

TEST_F(FileUtilsTest, ARelativeSearchPathAnswersAbsolutePathsThatStillReadAfterChdir)
{
    writeFile(dir.path() + "pack/logo.png", "logo");
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    files->setSearchPaths({"pack"});
    std::string full = files->fullPathForFilename("logo.png");
    // Changing back before the checks means an answer relative to the test's folder would no
    // longer open, and a failed check cannot leave later tests in that folder.
    std::filesystem::current_path(before);

    EXPECT_EQ(full, dir.path() + "pack/logo.png");
    std::string data;
    EXPECT_TRUE(files->getFileData(full, data));
    EXPECT_EQ(data, "logo");
}

TEST_F(FileUtilsTest, WritablePathEndsInASlashAndIsCreated)
{
    std::string nested = dir.path() + "a/b";
    files->setWritablePath(nested);
    EXPECT_EQ(files->getWritablePath(), nested + "/");
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    files->setWritablePath(dir.path());
    EXPECT_EQ(files->getWritablePath(), dir.path());
}

TEST_F(FileUtilsTest, GetFileDataReadsWholeFilesAndAnswersFalseForMissingOnes)
{
    // The length is given because the text holds a zero byte: built from the pointer alone, the
    // string would end after a.
    std::string binary("a\0b\n\xff", 5);
    writeFile(dir.file("data.bin"), binary);
    std::string out = "stale";
    ASSERT_TRUE(files->getFileData(dir.file("data.bin"), out));
    EXPECT_EQ(out, binary);
    ASSERT_TRUE(files->getFileData("data.bin", out));  // found in the writable directory
    EXPECT_EQ(out, binary);
    out = "stale";
    EXPECT_FALSE(files->getFileData("missing.bin", out));
    EXPECT_EQ(out, "");
    ASSERT_TRUE(files->getFileHead("data.bin", 3, out));
    EXPECT_EQ(out, binary.substr(0, 3));
    ASSERT_TRUE(files->getFileHead("data.bin", 99, out));  // a short file comes whole
    EXPECT_EQ(out, binary);
    EXPECT_FALSE(files->getFileHead("missing.bin", 3, out));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileKeepsThePreviousAndLeavesNoTemporary)
{
    ASSERT_TRUE(files->writeFileAtomically(dir.file("tasks.plist"), "first"));
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"tasks.plist"});
    // directory_iterator throws on a folder that does not exist, so this also needs newestFolder
    // to name a real, though empty, folder.
    EXPECT_EQ(filesIn(engine::PreviousState::newestFolder(dir.path())), std::vector<std::string>{})
        << "a first write has no previous version";
    ASSERT_TRUE(files->writeFileAtomically(dir.file("tasks.plist"), "old"));
    ASSERT_TRUE(engine::SaveJournal::getInstance()->flush());  // on disk: the next keeps it as the previous
    ASSERT_TRUE(files->writeFileAtomically("tasks.plist", "new"));  // relative: the writable directory
    ASSERT_TRUE(engine::SaveJournal::getInstance()->flush());
    std::string out;
    ASSERT_TRUE(files->getFileData(dir.file("tasks.plist"), out));
    EXPECT_EQ(out, "new");
    // Three contents went in: first, old and new. The kept copy must be the one just before the
    // last.
    ASSERT_TRUE(files->getFileData(engine::PreviousState::newestFolder(dir.path()) + "tasks.plist", out));
    EXPECT_EQ(out, "old");
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"tasks.plist"}));
    ASSERT_TRUE(files->writeFileAtomically("empty.plist", ""));
    // Read with no flush in between: a save must be readable as soon as the write returns, and
    // empty content is a file, not a missing one.
    ASSERT_TRUE(files->getFileData("empty.plist", out));
    EXPECT_EQ(out, "");
}

TEST_F(FileUtilsTest, FailedWriteKeepsTheOldFileAndSaysSo)
{
    ASSERT_TRUE(files->writeFileAtomically("keep.plist", "precious"));
    test::LogCapture capture;
    // A missing parent folder is refused at once, unlike the failure below, which only the flush
    // reports.
    EXPECT_FALSE(files->writeFileAtomically(dir.file("no/such/folder/x.plist"), "data"));
    EXPECT_TRUE(capture.contains("cannot create"));
    // The target is a folder: the rename fails after the temporary was
    // written. A saved file's write is on its way when it returns; the
    // failure shows when the writer is done.
    std::filesystem::create_directory(dir.file("folder.plist"));
    std::filesystem::create_directory(dir.file("folder.plist/inside"));
    EXPECT_TRUE(files->writeFileAtomically("folder.plist", "data"));
    EXPECT_FALSE(engine::SaveJournal::getInstance()->flush());
    EXPECT_TRUE(capture.contains("the old file is kept"));
    EXPECT_FALSE(files->writeFileAtomically("", "data"));
    std::string out;
    // keep.plist was never flushed by itself, so its write may have gone out with the failing one
    // and must still arrive.
    ASSERT_TRUE(files->getFileData("keep.plist", out));
    EXPECT_EQ(out, "precious");
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"folder.plist", "keep.plist"}));
}

TEST_F(FileUtilsTest, RemoveAndRenameWorkInTheWritableDirectory)
{
    ASSERT_TRUE(files->writeFileAtomically("a.txt", "x"));
    // The rename follows the write with no flush, so it has to work on a save that may still be on
    // its way.
    EXPECT_TRUE(files->renameFile("a.txt", "b.txt"));
    EXPECT_FALSE(files->isFileExist("a.txt"));
    EXPECT_TRUE(files->isFileExist("b.txt"));
    EXPECT_TRUE(files->removeFile("b.txt"));
    test::LogCapture capture;
    EXPECT_FALSE(files->removeFile("b.txt"));
    EXPECT_FALSE(files->renameFile("b.txt", "c.txt"));
    EXPECT_EQ(capture.count("FileUtils: cannot"), 2u);
}

}  // namespace
