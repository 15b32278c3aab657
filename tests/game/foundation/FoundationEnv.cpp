/*
 * Gives each test its own folder as the sole search path and a running log capture, and restores
 * the earlier search paths afterwards. SetUp has to run before the other methods, since they use
 * the folder and the capture it creates. Commands to the host are recovered from the captured log
 * by their fixed prefix.
 */
#include "FoundationEnv.h"

#include <fstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

void FoundationEnv::SetUp()
{
    dir_.reset(new test::TempDir());
    previousSearchPaths_ = FileUtils::getInstance()->getSearchPaths();
    FileUtils::getInstance()->setSearchPaths({dir_->path()});
    logs_.reset(new test::LogCapture());
}

void FoundationEnv::TearDown()
{
    // Drained first, so that objects released here can still log and reach the folder.
    AutoreleasePool::instance().drain();
    logs_.reset();
    FileUtils::getInstance()->setSearchPaths(previousSearchPaths_);
    dir_.reset();
}

void FoundationEnv::writeFile(const std::string& name, const std::string& text)
{
    std::ofstream(dir_->file(name), std::ios::binary) << text;
}

std::vector<std::string> FoundationEnv::engineLines() const
{
    std::vector<std::string> texts;
    for (const LogLine& line : logs_->lines()) {
        // Only lines without a tag count as engine output; tagged ones are left out.
        if (line.tag.empty()) texts.push_back(line.text);
    }
    return texts;
}

bool FoundationEnv::logged(const std::string& text) const
{
    for (const std::string& line : engineLines()) {
        if (line == text) return true;
    }
    return false;
}

std::vector<std::string> FoundationEnv::commandsSent() const
{
    static const std::string prefix = "你调用了";
    std::vector<std::string> commands;
    for (const std::string& line : engineLines()) {
        // The prefix must start the line, and what follows is the command with its arguments.
        if (line.compare(0, prefix.size(), prefix) == 0) commands.push_back(line.substr(prefix.size()));
    }
    return commands;
}
