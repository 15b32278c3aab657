/*
 * Turns trees of dictionaries, arrays and scalars into XML property lists and back. Writing walks
 * the tree recursively by value kind and appends each piece to one growing buffer, which is handed
 * out as a string at the end. Reading tries the quick reader first and parses the document again
 * from its start with expat when that one declines. Both ways of reading hand over an owned root,
 * which is then either autoreleased for the caller or released on the spot after a check of its
 * kind.
 */
#include "engine/platform/PropertyList.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/base/ValueUtils.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistBuilder.h"
#include "engine/platform/PlistReader.h"
#include "engine/platform/SaxParser.h"

namespace engine {

namespace {

std::string numberText(double value)
{
    // Without a format or precision, to_chars gives the shortest text that reads back as the same
    // double, whatever the locale: 0.1 gives "0.1" and 100000 gives "1e+05". The longest such text
    // is far below 64 bytes, so the error code is not looked at.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// True for a byte that escaping leaves as it is: printable ASCII other than
// & < > " '.
bool isPlainByte(unsigned char c)
{
    // Built once, on the first call. Tabs, line ends and the bytes of multi-byte UTF-8 characters
    // answer false too, which only sends their text the slower way through appendXmlEscaped.
    static const auto table = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x80; ++c) plain[c] = true;
        for (char special : {'&', '<', '>', '"', '\''}) plain[static_cast<unsigned char>(special)] = false;
        return plain;
    }();
    return table[c];
}

// The document being written, grown by hand: a property list is thousands
// of short pieces, and each costs one copy here instead of a string call.
class Output {
public:
    explicit Output(size_t expected) { data_.reserve(expected); }

    void put(const char* bytes, size_t length) { std::memcpy(room(length), bytes, length); }
    void put(const std::string& text) { put(text.data(), text.size()); }
    // N counts the literal's closing zero byte, which must not reach the document.
    template <size_t N>
    void putLiteral(const char (&literal)[N])
    {
        put(literal, N - 1);
    }

    // Nothing is put before the scan ends, so at the first special byte the whole text can still
    // go through the escaper. Most of the cost is saved for texts that need no escaping: they are
    // copied straight from the caller's string.
    void putEscaped(const std::string& text)
    {
        for (char c : text) {
            if (!isPlainByte(static_cast<unsigned char>(c))) {
                scratch_.clear();
                appendXmlEscaped(scratch_, text);
                put(scratch_);
                return;
            }
        }
        put(text);
    }

    void putTabs(size_t count)
    {
        static const char tabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
        for (; count > 0; count -= std::min(count, sizeof tabs - 1)) put(tabs, std::min(count, sizeof tabs - 1));
    }

    size_t size() const { return size_; }
    // Cuts off the unused tail that grow() left behind the written bytes, then moves the buffer
    // out; size() is 0 afterwards.
    std::string take()
    {
        data_.resize(size_);
        size_ = 0;
        return std::move(data_);
    }

private:
    // The pointer holds only until the next call, since growing may move the buffer. For a length
    // of 0 at the very end it points at the string's terminator, which is valid for an empty copy.
    char* room(size_t length)
    {
        if (size_ + length > data_.size()) grow(size_ + length);
        char* at = &data_[size_];
        size_ += length;
        return at;
    }

    // Grows in doubling steps, kept within the reserved room while that
    // suffices: a small document written after a large one clears little.
    void grow(size_t needed)
    {
        // With 10000 bytes reserved, the steps are 4096, then 10000 instead of 12288; only a need
        // beyond the reserve reallocates. The cap never falls below `needed`, because it applies
        // only when `needed` fits.
        size_t wanted = std::max(needed, data_.size() * 2 + 4096);
        if (needed <= data_.capacity()) wanted = std::min(wanted, data_.capacity());
        data_.resize(wanted);
    }

    // Its size() is the room already cleared for writing; the document itself is the first size_
    // bytes, and size_ never exceeds that room.
    std::string data_;
    size_t size_ = 0;
    std::string scratch_;  // a text that needs escaping, escaped
};

class PlistWriter {
public:
    std::string document(const Ref* root)
    {
        // Saved files are rewritten at much the same size: room for the last
        // one spares the answer's regrowth.
        static thread_local size_t lastSize = 0;
        // After a document of 8000 bytes this reserves 8000 + 1000 + 256 = 9256.
        Output out(lastSize + lastSize / 8 + 256);
        out_ = &out;
        out.putLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n");
        write(valueKindOf(root), root, 0);
        out.putLiteral("</plist>\n");
        // Must come before take(), which sets the size back to 0.
        lastSize = out.size();
        out_ = nullptr;
        return out.take();
    }

private:
    // <name>text</name> with the text escaped; `open` and `close` are the
    // two tags, the closing one with its line end.
    template <size_t Open, size_t Close>
    void element(const char (&open)[Open], const char (&close)[Close], const std::string& text, int depth)
    {
        out_->putTabs(static_cast<size_t>(depth));
        out_->putLiteral(open);
        out_->putEscaped(text);
        out_->putLiteral(close);
    }

    // `kind` must be what valueKindOf answered for this very object, as the casts below are
    // unchecked. A kind of Other writes nothing, so the containers filter it out beforehand, where
    // they can log it.
    void write(ValueKind kind, const Ref* value, int depth)
    {
        switch (kind) {
        case ValueKind::Text:
            element("<string>", "</string>\n", static_cast<const String*>(value)->getString(), depth);
            break;
        case ValueKind::Dictionary: writeDictionary(*static_cast<const Dictionary*>(value), depth); break;
        case ValueKind::Array: writeArray(*static_cast<const Array*>(value), depth); break;
        case ValueKind::Integer:
            element("<integer>", "</integer>\n", std::to_string(static_cast<const Integer*>(value)->getValue()),
                    depth);
            break;
        case ValueKind::Double:
            element("<real>", "</real>\n", numberText(static_cast<const Double*>(value)->getValue()), depth);
            break;
        case ValueKind::Bool:
            out_->putTabs(static_cast<size_t>(depth));
            if (static_cast<const Bool*>(value)->getValue()) {
                out_->putLiteral("<true/>\n");
            } else {
                out_->putLiteral("<false/>\n");
            }
            break;
        case ValueKind::Other: break;
        }
    }

    void writeArray(const Array& array, int depth)
    {
        out_->putTabs(static_cast<size_t>(depth));
        if (array.count() == 0) {
            out_->putLiteral("<array/>\n");
            return;
        }
        out_->putLiteral("<array>\n");
        for (Ref* item : array) {
            // A skipped item leaves no placeholder: the items after it move up one index when the
            // file is read back.
            ValueKind kind = valueKindOf(item);
            if (kind != ValueKind::Other) {
                write(kind, item, depth + 1);
            } else {
                log("PropertyList: an array item that is not a value was not written");
            }
        }
        out_->putTabs(static_cast<size_t>(depth));
        out_->putLiteral("</array>\n");
    }

    void writeDictionary(const Dictionary& dict, int depth)
    {
        out_->putTabs(static_cast<size_t>(depth));
        if (dict.count() == 0) {
            out_->putLiteral("<dict/>\n");
            return;
        }
        out_->putLiteral("<dict>\n");
        for (const Dictionary::Entry& entry : dict.entries()) {
            // The kind is settled before the key is written, so a skipped entry never leaves a key
            // without its value in the document.
            ValueKind kind = entry.value ? valueKindOf(entry.value) : ValueKind::Other;
            if (kind == ValueKind::Other) {
                log("PropertyList: key \"%s\" holds no value and was not written", entry.key.c_str());
                continue;
            }
            element("<key>", "</key>\n", entry.key, depth + 1);
            write(kind, entry.value, depth + 1);
        }
        out_->putTabs(static_cast<size_t>(depth));
        out_->putLiteral("</dict>\n");
    }

    Output* out_ = nullptr;
};

}  // namespace

namespace {

// The document's root, owned by the caller (null when it holds none), read
// by PlistReader when it vouches for the whole document, else by expat;
// false when expat refuses the document too.
bool readRoot(const std::string& xml, Ref*& root)
{
    {
        // The notes of this attempt are published only when it succeeds; a declined document is
        // read again below, and its notes would otherwise show up twice. The block ends this
        // builder before the second one starts.
        PlistBuilder fast(PlistBuilder::Notes::Held);
        if (PlistReader(xml, fast).read()) {
            fast.publishNotes();
            root = fast.takeRoot();
            return true;
        }
    }
    PlistBuilder builder;
    if (!parseXml(xml, builder.callbacks())) return false;
    root = builder.takeRoot();
    return true;
}

}  // namespace

Ref* PropertyList::readData(const std::string& xml)
{
    Ref* root = nullptr;
    if (!readRoot(xml, root)) {
        log("PropertyList: the document does not parse");
        return nullptr;
    }
    if (!root) {
        log("PropertyList: the document holds no dictionary or array");
        return nullptr;
    }
    // Passes the ownership received from readRoot to the autorelease pool; a caller that keeps the
    // root must retain it.
    return root->autorelease();
}

bool PropertyList::holdsDictionary(const std::string& xml)
{
    Ref* root = nullptr;
    if (!readRoot(xml, root) || !root) return false;
    // The kind is taken before the release, which may destroy the root.
    bool dictionary = dynamic_cast<Dictionary*>(root) != nullptr;
    root->release();
    return dictionary;
}

Ref* PropertyList::readFile(const std::string& path)
{
    std::string data;
    if (!FileUtils::getInstance()->getFileData(path, data)) {
        log("PropertyList: cannot read \"%s\"", path.c_str());
        return nullptr;
    }
    Ref* root = readData(data);
    // A second line after the one from readData, which knows the reason but not the path.
    if (!root) log("PropertyList: \"%s\" is not a property list", path.c_str());
    return root;
}

Dictionary* PropertyList::readDictionary(const std::string& path)
{
    // A null from readFile stays null through the cast. A root of the other kind gives null as
    // well, but without a log line.
    return dynamic_cast<Dictionary*>(readFile(path));
}

Array* PropertyList::readArray(const std::string& path)
{
    return dynamic_cast<Array*>(readFile(path));
}

std::string PropertyList::serialize(const Ref* root)
{
    return PlistWriter().document(root);
}

bool PropertyList::writeFile(const Ref* root, const std::string& path)
{
    // Checked before the file is touched, so a refused root, null included, leaves the existing
    // file as it was.
    if (!dynamic_cast<const Dictionary*>(root) && !dynamic_cast<const Array*>(root)) {
        log("PropertyList: \"%s\" not written: the root is not a dictionary or array", path.c_str());
        return false;
    }
    return FileUtils::getInstance()->writeFileAtomically(path, serialize(root));
}

}  // namespace engine
