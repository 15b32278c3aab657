/*
 * Turns the pack's XML files into plain values with expat. Both readers go through parseXml, which
 * loads a file whole and drives their callbacks: a property list is nested by a PlistBuilder, a
 * string table is filled straight from attributes. The garment and frame-name readers then walk
 * the parsed lists, taking their paths from packPath or packDir.
 */
#include "PackReader.h"

#include <expat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace packtest {

// Searches from the front, so a repeated key yields its first value, although entries.size()
// counts both.
const PlistValue* PlistValue::get(const std::string& key) const {
    for (const auto& e : entries)
        if (e.first == key) return &e.second;
    return nullptr;
}

// An entry that is itself an array or a dictionary also gives "", as only scalars carry text.
std::string PlistValue::textAt(const std::string& key) const {
    const PlistValue* v = get(key);
    return v ? v->text : std::string();
}

std::vector<std::string> PlistValue::keys() const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.first);
    return out;
}

// On failure `data` keeps what it held, so a caller that ignores the result sees its own initial
// value.
bool readFile(const std::string& path, std::string& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    data = all.str();
    return true;
}

namespace {

// Builds the value tree while expat walks the document.
struct PlistBuilder {
    std::vector<PlistValue> stack;   // open containers
    // Grows and shrinks in step with `stack`; an array gets a slot too, just to keep the two
    // level.
    std::vector<std::string> keys;   // the pending key of each open dictionary
    std::string chars;
    PlistValue root;
    bool haveRoot = false;

    // Hands a finished value to the innermost open container, or makes it the root when none is
    // open.
    void attach(PlistValue value) {
        if (stack.empty()) {
            root = std::move(value);
            haveRoot = true;
        } else if (stack.back().kind == PlistValue::Array) {
            stack.back().items.push_back(std::move(value));
        } else {
            stack.back().entries.emplace_back(keys.back(), std::move(value));
        }
    }

    void start(const std::string& name) {
        // Clearing at each tag keeps the line breaks and indentation between elements out of the
        // next scalar's text.
        chars.clear();
        if (name == "dict" || name == "array") {
            PlistValue v;
            v.kind = name == "dict" ? PlistValue::Dict : PlistValue::Array;
            stack.push_back(std::move(v));
            keys.emplace_back();
        }
    }

    void end(const std::string& name) {
        if (name == "dict" || name == "array") {
            // The container and its key slot come off before attach(), so that the parent is on
            // top again. For a dictionary under "frames", keys.back() is then "frames" and not the
            // last key inside it.
            PlistValue v = std::move(stack.back());
            stack.pop_back();
            keys.pop_back();
            attach(std::move(v));
        } else if (name == "key") {
            if (!keys.empty()) keys.back() = chars;
        } else if (name == "true" || name == "false") {
            PlistValue v;
            // These elements have no characters, so the tag name becomes the text.
            v.text = name;
            attach(std::move(v));
        } else if (name != "plist") {
            // Strings, integers, reals and the like are all kept as their raw characters; the
            // plist wrapper itself adds no value.
            PlistValue v;
            v.text = chars;
            attach(std::move(v));
        }
        chars.clear();
    }
};

bool parseXml(const std::string& path, void* user, XML_StartElementHandler start,
              XML_EndElementHandler end, XML_CharacterDataHandler text, std::string& error) {
    std::string data;
    if (!readFile(path, data)) {
        error = "cannot read " + path;
        return false;
    }
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, user);
    XML_SetElementHandler(parser, start, end);
    if (text) XML_SetCharacterDataHandler(parser, text);
    // The final 1 marks this as the whole document, so a file that ends inside an element is an
    // error too.
    bool ok = XML_Parse(parser, data.data(), static_cast<int>(data.size()), 1) == XML_STATUS_OK;
    if (!ok)
        error = path + ":" + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
                XML_ErrorString(XML_GetErrorCode(parser));
    XML_ParserFree(parser);
    return ok;
}

}  // namespace

bool readPlist(const std::string& path, PlistValue& root, std::string& error) {
    PlistBuilder builder;
    bool ok = parseXml(
        path, &builder,
        [](void* u, const XML_Char* name, const XML_Char**) {
            static_cast<PlistBuilder*>(u)->start(name);
        },
        [](void* u, const XML_Char* name) { static_cast<PlistBuilder*>(u)->end(name); },
        [](void* u, const XML_Char* s, int len) {
            // Expat may deliver one text in several pieces, for example around an entity, hence
            // append and not assign.
            static_cast<PlistBuilder*>(u)->chars.append(s, len);
        },
        error);
    // A well-formed file with an empty plist element parses without error but never attaches a
    // value.
    if (ok && !builder.haveRoot) {
        error = path + ": no root value";
        ok = false;
    }
    // Moved out only on success; after a failure the caller's root is unchanged.
    if (ok) root = std::move(builder.root);
    return ok;
}

bool readStringTable(const std::string& path, std::map<int, std::string>& table,
                     std::string& error) {
    return parseXml(
        path, &table,
        [](void* u, const XML_Char* name, const XML_Char** attrs) {
            if (std::string(name) != "String") return;
            std::string id, value;
            // Expat lists attributes as name, value, name, value, closed by a null, hence the step
            // of two.
            for (int i = 0; attrs[i]; i += 2) {
                if (std::string(attrs[i]) == "id") id = attrs[i + 1];
                if (std::string(attrs[i]) == "value") value = attrs[i + 1];
            }
            // A missing or non-numeric id converts to 0 and is dropped.
            int n = std::atoi(id.c_str());
            if (n != 0) static_cast<std::map<int, std::string>*>(u)->emplace(n, value);
        },
        [](void*, const XML_Char*) {}, nullptr, error);
}

std::string packDir() {
    const char* dir = std::getenv("TOVA_RESOURCES");
    return dir ? dir : "Resources";
}

std::string sourceDir() {
    const char* dir = std::getenv("TOVA_SOURCE");
    return dir ? dir : ".";
}

std::string packPath(const std::string& name) { return packDir() + "/" + name; }

bool packHas(const std::string& name) {
    std::error_code ec;
    // The error_code form answers false for a path that cannot be examined, where the other form
    // would throw.
    return std::filesystem::is_regular_file(packPath(name), ec);
}

bool readGarments(std::vector<Garment>& garments, std::string& error) {
    PlistValue root;
    if (!readPlist(packPath("defaultclothes.plist"), root, error)) return false;
    // The part index is the dictionary's position in the file, not the id's first digit. The
    // garments are appended to whatever the vector holds.
    for (size_t part = 0; part < root.entries.size(); ++part)
        for (const auto& g : root.entries[part].second.entries)
            garments.push_back({g.first, static_cast<int>(part),
                                std::atoi(g.second.textAt("parts").c_str())});
    return true;
}

std::set<std::string> packFrameNames() {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(packDir(), ec)) {
        if (entry.path().extension() != ".plist") continue;
        PlistValue root;
        std::string error;
        // A list that does not parse is skipped without a report, and so is one without "frames".
        // A name found in two sheets appears once.
        if (!readPlist(entry.path().string(), root, error)) continue;
        if (const PlistValue* frames = root.get("frames"))
            for (const std::string& k : frames->keys()) names.insert(k);
    }
    return names;
}

}  // namespace packtest
