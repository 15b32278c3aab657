// Reading and writing property lists.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/base/ValueUtils.h"
#include "engine/platform/PropertyList.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Checks that property lists survive being written and read back, and that bad input ends in null,
// false or a log line. Most tests build a tree or wrap a fragment of XML in a full document, pass
// it through PropertyList as a string or as a file in a temporary directory, then compare keys,
// texts and logged messages. The test fixture owns that directory and drains the autorelease pool
// after each test, so the trees built and read are not released by hand and must not be used
// beyond their test.
std::string plist(const std::string& body)
{
    // A document type line, as packaged files may carry, must not matter.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist SYSTEM \"plist.dtd\">\n"
           "<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// The marker stands in for a null pointer as well as for another type, since dynamic_cast of null
// gives null. A wrong value then shows up as a failed comparison instead of a crash.
std::string text(const Ref* value)
{
    auto* s = dynamic_cast<const String*>(value);
    return s ? s->getString() : "<not a text>";
}

// The arrays sit inside one another, not side by side: depth 2 gives
// <array><array></array></array>, and 0 gives an empty string.
std::string nestedArrays(int depth)
{
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return xml;
}

class PropertyListTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }
    test::TempDir dir;
};

// A task store in miniature: order, nesting, empty containers, texts that
// need escaping, and keys with entities.
Dictionary* taskStore()
{
    Dictionary* root = Dictionary::create();
    // The names are out of alphabetical order on purpose: a container or writer that sorted its
    // keys would put task01 first and fail the order check.
    for (const char* name : {"task10", "task02", "task01"}) {
        Dictionary* task = Dictionary::create();
        task->setObject(String::create("3"), "state");
        task->setObject(String::create("Tom & \"Jerry\" <say> 'hi'\n\tsecond line"), "title");
        Array* dialog = Array::create();
        for (int i = 0; i < 2; ++i) {
            Dictionary* line = Dictionary::create();
            line->setObject(String::create("Mia"), "name");
            // Bytes outside ASCII stand next to ]]>, which XML does not allow unescaped in text,
            // and a bare ampersand.
            line->setObject(String::create("\xe4\xbd\xa0\xe5\xa5\xbd ]]> & done"), "content");
            dialog->addObject(line);
        }
        task->setObject(dialog, "dialog");
        task->setObject(Dictionary::create(), "bestMatch");
        task->setObject(Array::create(), "history");
        task->setObject(String::create(""), "grading");
        root->setObject(task, name);
    }
    root->setObject(String::create("x"), "a<b>&c=\"d\"");
    return root;
}

TEST_F(PropertyListTest, RoundTripKeepsOrderNestingAndEscapedTexts)
{
    Dictionary* original = taskStore();
    // Written by its bare name but read back by its path in the temporary directory, so the test
    // also needs both to lead to the same file.
    ASSERT_TRUE(PropertyList::writeFile(original, "tasks.plist"));
    Dictionary* read = PropertyList::readDictionary(dir.file("tasks.plist"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(valuesEqual(original, read));
    EXPECT_EQ(read->keys(), (std::vector<std::string>{"task10", "task02", "task01", "a<b>&c=\"d\""}));
    auto* task = static_cast<Dictionary*>(read->objectForKey("task02"));
    EXPECT_EQ(task->keys(), (std::vector<std::string>{"state", "title", "dialog", "bestMatch", "history", "grading"}));
    // Writing the tree that was read must give the same text again, so a second save does not
    // alter the file.
    EXPECT_EQ(PropertyList::serialize(read), PropertyList::serialize(original));
}

// A text is copied whole when nothing in it needs escaping, so each byte
// that does must be found on its own, in keys and values alike. Bytes XML
// cannot hold come back as U+FFFD.
TEST_F(PropertyListTest, EachSpecialByteIsEscapedEvenAlone)
{
    struct Case {
        const char* text;
        const char* written;
        // Null means the text comes back unchanged, which holds for each case but the one with an
        // invalid byte.
        const char* read = nullptr;  // when not the text itself
    } cases[] = {
        {"a<b", "a&lt;b"},        {"a>b", "a&gt;b"},          {"a&b", "a&amp;b"},
        {"say \"hi\"", "say &quot;hi&quot;"}, {"it's", "it&apos;s"}, {"tab\there", "tab&#9;here"},
        {"line\nend", "line&#10;end"}, {"caf\xC3\xA9", "caf\xC3\xA9"}, {"plain", "plain"},
        {"bad\xFF", "bad\xEF\xBF\xBD", "bad\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        Dictionary* d = Dictionary::create();
        // The same text serves as key and value, so one document covers the escaping of both.
        d->setObject(String::create(c.text), c.text);
        std::string xml = PropertyList::serialize(d);
        EXPECT_NE(xml.find(std::string("<key>") + c.written + "</key>"), std::string::npos) << c.text;
        EXPECT_NE(xml.find(std::string("<string>") + c.written + "</string>"), std::string::npos) << c.text;
        auto* read = dynamic_cast<Dictionary*>(PropertyList::readData(xml));
        ASSERT_NE(read, nullptr) << c.text;
        // The replacement happens in the key too, so the value has to be looked up by the changed
        // text: "bad\xFF" is found only under "bad\xEF\xBF\xBD".
        const char* expected = c.read ? c.read : c.text;
        EXPECT_EQ(text(read->objectForKey(expected)), expected) << c.text;
    }
}

TEST_F(PropertyListTest, EveryScalarReadsAsText)
{
    // No element is converted on reading: the date and the data stay as written, the spaces around
    // 7 are kept, and true and false become the names of their elements.
    Ref* root = PropertyList::readData(plist(
        "<array><string>s</string><integer>42</integer><real>2.5</real><true/><false/>"
        "<date>2024-01-02T03:04:05Z</date><data>AAEC</data><string/><integer>  7 </integer></array>"));
    auto* array = dynamic_cast<Array*>(root);
    ASSERT_NE(array, nullptr);
    std::vector<std::string> texts;
    // text() gives its marker for anything but a String, so this also proves that 42 and 2.5 do
    // not come back as number objects.
    for (Ref* item : *array) texts.push_back(text(item));
    EXPECT_EQ(texts, (std::vector<std::string>{"s", "42", "2.5", "true", "false", "2024-01-02T03:04:05Z", "AAEC",
                                               "", "  7 "}));
}

TEST_F(PropertyListTest, NumbersAndBoolsAreWrittenAsTheirElements)
{
    Dictionary* d = Dictionary::create();
    d->setObject(Integer::create(-12), "i");
    d->setObject(Double::create(0.1), "r");
    d->setObject(Bool::create(true), "t");
    d->setObject(Bool::create(false), "f");
    std::string xml = PropertyList::serialize(d);
    // 0.1 must be written in its short form, not with the long tail of digits of its binary value.
    for (const char* piece : {"<integer>-12</integer>", "<real>0.1</real>", "<true/>", "<false/>"}) {
        EXPECT_NE(xml.find(piece), std::string::npos) << piece;
    }
    auto* read = dynamic_cast<Dictionary*>(PropertyList::readData(xml));
    ASSERT_NE(read, nullptr);
    // The document gives texts back, so the number is converted from "-12" here; the type it was
    // written with is not restored.
    EXPECT_EQ(read->valueForKey("i")->intValue(), -12);
    EXPECT_DOUBLE_EQ(read->valueForKey("r")->doubleValue(), 0.1);
    EXPECT_EQ(read->valueForKey("t")->getString(), "true");
    EXPECT_EQ(read->valueForKey("f")->getString(), "false");
}

TEST_F(PropertyListTest, EmptyFormsAndEntityKeysRead)
{
    // Covers both spellings of an empty container, the short tag and the open and close pair, and
    // a numeric entity: &#74; is J, so the key reads "Tom & Jerry <3".
    auto* d = dynamic_cast<Dictionary*>(PropertyList::readData(plist(
        "<dict>\n\t<key>empty dict</key><dict/>\n\t<key>empty array</key><array/>\n"
        "\t<key>open dict</key><dict></dict><key>Tom &amp; &#74;erry &lt;3</key><string>&quot;&apos;</string>"
        "<key>blank</key><string></string></dict>")));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->keys(), (std::vector<std::string>{"empty dict", "empty array", "open dict", "Tom & Jerry <3", "blank"}));
    EXPECT_EQ(dynamic_cast<Dictionary*>(d->objectForKey("empty dict"))->count(), 0u);
    EXPECT_EQ(dynamic_cast<Array*>(d->objectForKey("empty array"))->count(), 0u);
    EXPECT_EQ(dynamic_cast<Dictionary*>(d->objectForKey("open dict"))->count(), 0u);
    EXPECT_EQ(text(d->objectForKey("Tom & Jerry <3")), "\"'");
    EXPECT_EQ(text(d->objectForKey("blank")), "");
    // Empty containers are written in the short form, with the value on its own line, one tab deep
    // like its key.
    EXPECT_NE(PropertyList::serialize(d).find("<key>empty dict</key>\n\t<dict/>"), std::string::npos);
    EXPECT_NE(PropertyList::serialize(d).find("<array/>"), std::string::npos);
}

TEST_F(PropertyListTest, BadDocumentsGiveNullWithALogLine)
{
    // The truncated case keeps 60 characters: 39 for the first line with its line break and 21 of
    // the document type line, so the input ends inside a tag.
    struct Case {
        const char* name;
        std::string xml;
        const char* logged;
    } cases[] = {
        {"not XML", "hello", "does not parse"},
        {"truncated", plist("<dict><key>a</key><string>b</string>").substr(0, 60), "does not parse"},
        {"empty", "", "does not parse"},
        {"scalar root", plist("<string>alone</string>"), "holds no dictionary or array"},
        {"no root", plist(""), "holds no dictionary or array"},
        {"too deep", plist(nestedArrays(300)),
         "nesting deeper"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps a message logged by an earlier one from satisfying
        // this check.
        test::LogCapture capture;
        EXPECT_EQ(PropertyList::readData(c.xml), nullptr) << c.name;
        EXPECT_TRUE(capture.contains(c.logged)) << c.name;
    }
    // The depth limit lies between the two tests: 200 levels must still be read, while 300 are
    // refused above.
    EXPECT_NE(PropertyList::readData(plist(nestedArrays(200))), nullptr);
}

TEST_F(PropertyListTest, OddStructureIsSkippedNotFatal)
{
    test::LogCapture capture;
    // The first string has no key before it and is dropped. The unknown element does not use up
    // the waiting key, so k still gets "v". Inside the array the stray key is skipped and only "1"
    // counts.
    auto* d = dynamic_cast<Dictionary*>(PropertyList::readData(
        plist("<dict><string>no key</string><key>k</key><unknown>u</unknown><string>v</string>"
              "<key>list</key><array><key>stray</key><string>1</string></array></dict>")));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->keys(), (std::vector<std::string>{"k", "list"}));
    EXPECT_EQ(text(d->objectForKey("k")), "v");
    EXPECT_EQ(dynamic_cast<Array*>(d->objectForKey("list"))->count(), 1u);
    EXPECT_TRUE(capture.contains("without a key"));
    EXPECT_TRUE(capture.contains("unknown element <unknown>"));
}

TEST_F(PropertyListTest, FilesOfTheWrongKindOrMissingGiveNull)
{
    Array* list = Array::create();
    list->addObject(String::create("1001"));
    ASSERT_TRUE(PropertyList::writeFile(list, dir.file("owned.plist")));
    test::LogCapture capture;
    EXPECT_EQ(PropertyList::readDictionary(dir.file("owned.plist")), nullptr);
    // Reading the same file as an array succeeds, so the null above comes from the kind of its
    // root and not from a failed write.
    ASSERT_NE(PropertyList::readArray("owned.plist"), nullptr);
    EXPECT_EQ(PropertyList::readArray(dir.file("missing.plist")), nullptr);
    EXPECT_TRUE(capture.contains("cannot read"));
    EXPECT_FALSE(PropertyList::writeFile(String::create("x"), dir.file("bad.plist")));
    EXPECT_FALSE(PropertyList::writeFile(nullptr, dir.file("bad.plist")));
    // The refused writes must leave nothing readable behind under that name.
    EXPECT_EQ(PropertyList::readFile(dir.file("bad.plist")), nullptr);
}

TEST_F(PropertyListTest, ValuesThatAreNotValuesAreLeftOutOfTheFile)
{
    Dictionary* d = Dictionary::create();
    d->setObject(String::create("1"), "before");
    // A plain Ref is an object but none of the kinds a property list can hold. Its key has to go
    // with it, or the entries after it would no longer pair up.
    d->setObject((new Ref())->autorelease(), "object");
    d->setObject(String::create("2"), "after");
    // Set up before the next line, which both writes and reads, so a message from either step is
    // caught.
    test::LogCapture capture;
    auto* read = dynamic_cast<Dictionary*>(PropertyList::readData(PropertyList::serialize(d)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->keys(), (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(capture.contains("\"object\" holds no value"));
}

}  // namespace
