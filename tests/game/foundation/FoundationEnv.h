// Test environment for the foundation's tests: a fresh temporary folder that
// is both the writable directory and the only search path (so a test decides
// which packaged files exist), fresh stored settings, and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

class FoundationEnv : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file into the temporary folder.
    void writeFile(const std::string& name, const std::string& text);
    // True when a captured line of the engine log equals `text`.
    bool logged(const std::string& text) const;
    // Captured engine-log texts in order.
    std::vector<std::string> engineLines() const;
    // The commands sent to the host, read from the bridge's log lines.
    std::vector<std::string> commandsSent() const;
    test::LogCapture& logs() { return *logs_; }
    const test::LogCapture& logs() const { return *logs_; }

private:
    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<test::LogCapture> logs_;
    std::vector<std::string> previousSearchPaths_;
};
