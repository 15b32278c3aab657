// The fixture of the game-state tests: a small packaged set written into a
// folder of its own (catalogue, tasks, gradings, reward reserve, diary seeds
// and two string tables), an empty writable directory, a fixed clock, and a
// fresh game-state manager for every start.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Data/DicManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
class Dictionary;
}

// One garment of the fixture catalogue.
struct Garment {
    std::string id;
    std::string price;
    bool isNew = false;
};

class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The packaged set. The default one is written by SetUp; a test may
    // replace single files before it starts the manager.
    void writePackaged(const std::string& name, engine::Dictionary* root);
    void writePackagedText(const std::string& name, const std::string& text);
    void writeCatalogue(const std::vector<Garment>& garments);
    static engine::Dictionary* makeTasks(int count);
    // Switches the packaged files to the built sample pack.
    void useSamplePack();
    static std::string samplePackDir();

    // Starts the manager as the title screen does, and waits until what it
    // saved is on disk; restart() also forgets the stored settings in
    // memory, as a new process would.
    DicManager* start();
    DicManager* restart();

    // A saved file of the writable directory, as read back from disk.
    engine::Dictionary* saved(const std::string& name) const;
    std::string savedText(const std::string& name) const;
    bool savedExists(const std::string& name) const;
    void writeSavedText(const std::string& name, const std::string& text) const;

    // Today's date as the game writes it.
    static std::string today();

    std::unique_ptr<test::TempDir> dir;
    std::string packageDir;
    test::LogCapture logs;
};
