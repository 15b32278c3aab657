// StringManager is the string table of one language, "Strings_%02d.xml":
// the game's texts by numeric id. A missing id answers "[<id>] is null.",
// never a null text.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Common/Config/Configs.h"

class StringManager : public Configs {
public:
    static StringManager* getInstance();

    // Reads "Strings_%02d.xml" of the language; true when it was read.
    bool initialize(int language);
    Config* get(int id) override;
    bool addElementBegin(const char* name, const AttributeMap& attributes) override;
    bool addElementEnd(const char* name) override;

    // The text of the id, or the missing-id text. Every answer stays valid
    // while the manager lives, so two lookups can be held at once.
    const char* getString(int id);

    // The file name of a language's table.
    static std::string fileNameForLanguage(int language);

private:
    StringManager() = default;
    using Configs::initialize;

    std::unique_ptr<Config> pending_;
    std::map<int, std::string> missingTexts_;
};
