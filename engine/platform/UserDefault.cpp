/*
 * Keeps the settings as one map from key to text, filled from the XML file at the first use and
 * written back whole by flush. Getters, setters, hasKey, removeKey and flush each pass through
 * load, which does its work once until purge clears the flag. Setters turn values into text and
 * getters parse it back, so a value stored as one type can be read as another where the text
 * allows it. There is no locking, so calls must not overlap between threads.
 */
#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SaxParser.h"

namespace engine {

// The file: <settings> holding one <entry key="...">text</entry> per key, in
// key order. Every value is kept as text; the typed accessors convert.

namespace {

const char* const kFileName = "UserDefault.xml";

// Reads the entries of a settings file.
class SettingsReader : public SaxDelegate {
public:
    explicit SettingsReader(std::map<std::string, std::string>& values) : values_(values) {}

    void startElement(const std::string& name, const std::map<std::string, std::string>& attributes) override
    {
        auto key = attributes.find("key");
        // An entry without a key is skipped, and an element nested inside an entry makes the outer
        // entry be dropped, since the flag is cleared before its end tag.
        inEntry_ = name == "entry" && key != attributes.end();
        if (inEntry_) {
            key_ = key->second;
            text_.clear();
        }
    }

    void endElement(const std::string& name) override
    {
        // When a key occurs twice in the file, the later entry wins.
        if (inEntry_ && name == "entry") values_[key_] = text_;
        inEntry_ = false;
    }

    void textHandler(const std::string& text) override
    {
        if (inEntry_) text_ += text;
    }

private:
    std::map<std::string, std::string>& values_;
    bool inEntry_ = false;
    std::string key_;
    std::string text_;
};

// The entries of a settings file; false (and nothing kept) when it does not
// parse.
bool parseInto(const std::string& data, std::map<std::string, std::string>& values)
{
    values.clear();
    SettingsReader reader(values);
    if (SaxParser(&reader).parse(data)) return true;
    // The reader stores entries as it goes, so those before the error are already in the map and
    // have to be removed.
    values.clear();
    return false;
}

std::string keyText(const char* key)
{
    // A null key is treated as the empty key; a std::string must not be built from a null pointer.
    return key ? key : "";
}

}  // namespace

UserDefault* UserDefault::getInstance()
{
    static UserDefault instance;
    return &instance;
}

// Changes not yet flushed are lost, because the map is emptied without being written.
void UserDefault::purge()
{
    UserDefault* settings = getInstance();
    settings->loaded_ = false;
    settings->values_.clear();
}

std::string UserDefault::filePath() const
{
    return FileUtils::getInstance()->getWritablePath() + kFileName;
}

void UserDefault::load()
{
    if (loaded_) return;
    // Set before the file is read, so a missing or damaged file is tried once and not again at
    // every access.
    loaded_ = true;
    values_.clear();
    FileUtils* files = FileUtils::getInstance();
    std::string path = filePath();
    std::string data;
    if (!files->getFileData(path, data)) return;  // first run: nothing stored yet
    if (parseInto(data, values_)) return;
    // Only a damaged file with no intact previous state gets here (the
    // journal puts the whole previous state back at the first use).
    std::string aside = path + ".corrupt";
    log("UserDefault: \"%s\" does not parse; kept aside as \"%s\"; settings start empty", path.c_str(),
        aside.c_str());
    // Moves the damaged bytes out of the way, as the next flush writes to `path`.
    files->renameFile(path, aside);
}

// The pointer leads into the map, so it holds only until the key is removed or the settings are
// purged.
const std::string* UserDefault::find(const char* key)
{
    load();
    auto it = values_.find(keyText(key));
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefault::store(const char* key, std::string text)
{
    load();
    values_[keyText(key)] = std::move(text);
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue)
{
    const std::string* text = find(key);
    if (!text) return defaultValue;
    // Only these exact words count: an integer 1 stored under the key reads as "1" and gives the
    // default.
    if (*text == "true") return true;
    if (*text == "false") return false;
    log("UserDefault: \"%s\" holds \"%s\", not a bool; default used", keyText(key).c_str(), text->c_str());
    return defaultValue;
}

// strtol stops at the first character that is not part of a whole number, so "3.9" gives 3. Values
// out of range are clamped: "3000000000" gives 2147483647.
int UserDefault::getIntegerForKey(const char* key, int defaultValue)
{
    const std::string* text = numberText(key);
    if (!text) return defaultValue;
    long value = std::strtol(text->c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

float UserDefault::getFloatForKey(const char* key, float defaultValue)
{
    const std::string* text = numberText(key);
    return text ? std::strtof(text->c_str(), nullptr) : defaultValue;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue)
{
    const std::string* text = numberText(key);
    return text ? std::strtod(text->c_str(), nullptr) : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue)
{
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

// strtod leaves `end` at the start when it can convert nothing. So "12abc" passes and the getters
// use its leading 12, while "abc" and an empty text are refused.
const std::string* UserDefault::numberText(const char* key)
{
    const std::string* text = find(key);
    if (!text) return nullptr;
    char* end = nullptr;
    std::strtod(text->c_str(), &end);
    if (end == text->c_str()) {
        log("UserDefault: \"%s\" holds \"%s\", not a number; default used", keyText(key).c_str(), text->c_str());
        return nullptr;
    }
    return text;
}

void UserDefault::setBoolForKey(const char* key, bool value)
{
    store(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const char* key, int value)
{
    store(key, std::to_string(value));
}

void UserDefault::setFloatForKey(const char* key, float value)
{
    // Nine significant digits bring any finite float back exactly; 0.1f is stored as 0.100000001.
    store(key, format("%.9g", static_cast<double>(value)));
}

void UserDefault::setDoubleForKey(const char* key, double value)
{
    // A double needs seventeen digits for the same round trip.
    store(key, format("%.17g", value));
}

void UserDefault::setStringForKey(const char* key, const std::string& value)
{
    store(key, value);
}

bool UserDefault::hasKey(const char* key)
{
    return find(key) != nullptr;
}

void UserDefault::removeKey(const char* key)
{
    load();
    values_.erase(keyText(key));
}

bool UserDefault::flush()
{
    // Without this, a flush before any other use would replace the stored file with an empty set
    // of settings.
    load();
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n";
    for (const auto& [key, text] : values_) {
        xml += "\t<entry key=\"" + xmlEscape(key) + "\">" + xmlEscape(text) + "</entry>\n";
    }
    xml += "</settings>\n";
    if (FileUtils::getInstance()->writeFileAtomically(filePath(), std::move(xml))) return true;
    log("UserDefault: settings not saved");
    return false;
}

}  // namespace engine
