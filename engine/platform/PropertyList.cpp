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
#include "engine/platform/SaxParser.h"

namespace engine {

namespace {

// Deeper documents are refused: releasing such a tree would recurse as deep.
const size_t kMaxDepth = 256;

// The elements of a property list.
enum class Element { Dict, Array, Key, Text, True, False, Plist, Unknown };

// Told apart by their first letter, then one comparison.
Element elementOf(const char* name)
{
    auto is = [name](const char* known) { return std::strcmp(name, known) == 0; };
    switch (name[0]) {
    case 's': return is("string") ? Element::Text : Element::Unknown;
    case 'k': return is("key") ? Element::Key : Element::Unknown;
    case 'i': return is("integer") ? Element::Text : Element::Unknown;
    case 'r': return is("real") ? Element::Text : Element::Unknown;
    case 't': return is("true") ? Element::True : Element::Unknown;
    case 'f': return is("false") ? Element::False : Element::Unknown;
    case 'p': return is("plist") ? Element::Plist : Element::Unknown;
    case 'a': return is("array") ? Element::Array : Element::Unknown;
    case 'd':
        if (is("dict")) return Element::Dict;
        return is("date") || is("data") ? Element::Text : Element::Unknown;
    default: return Element::Unknown;
    }
}

bool isScalar(Element element)
{
    return element == Element::Text || element == Element::True || element == Element::False;
}

// Builds the object tree straight from the parser's events: only the text
// of keys and scalars is kept, and each open container is known by kind,
// so reading costs about one object per value.
class PlistBuilder {
public:
    ~PlistBuilder()
    {
        for (const Open& open : stack_) open.container->release();
        if (root_) root_->release();
    }

    XmlCallbacks callbacks() { return XmlCallbacks{this, onStart, onEnd, onText}; }

    // The root, now owned by the caller; null when the document held none or
    // was refused.
    Ref* takeRoot()
    {
        if (failed_ || !stack_.empty()) return nullptr;
        Ref* root = root_;
        root_ = nullptr;
        return root;
    }

private:
    static void onStart(void* self, const char* name, const char**)
    {
        static_cast<PlistBuilder*>(self)->startElement(name);
    }
    static void onEnd(void* self, const char* name) { static_cast<PlistBuilder*>(self)->endElement(name); }
    static void onText(void* self, const char* text, int length)
    {
        auto* builder = static_cast<PlistBuilder*>(self);
        if (builder->inText_) builder->text_.append(text, static_cast<size_t>(length));
    }

    void startElement(const char* name)
    {
        text_.clear();
        Element element = elementOf(name);
        if (element == Element::Dict) {
            open(new Dictionary(), nullptr);
        } else if (element == Element::Array) {
            auto* array = new Array();
            open(array, array);
        } else if (element == Element::Key || isScalar(element)) {
            inText_ = true;
        } else if (element != Element::Plist) {
            log("PropertyList: unknown element <%s> skipped", name);
        }
    }

    void endElement(const char* name)
    {
        inText_ = false;
        Element element = elementOf(name);
        if (element == Element::Dict || element == Element::Array) {
            close();
        } else if (element == Element::Key) {
            key_.swap(text_);
            hasKey_ = true;
        } else if (element == Element::True || element == Element::False) {
            addScalar(name);
        } else if (element == Element::Text) {
            addScalar(std::move(text_));
        }
        text_.clear();
    }

    // `array` is the container when it is an array, else null.
    void open(Ref* container, Array* array)
    {
        if (failed_ || stack_.size() >= kMaxDepth) {
            if (!failed_) log("PropertyList: nesting deeper than %zu refused", kMaxDepth);
            failed_ = true;
            container->release();
            return;
        }
        if (stack_.empty()) {
            if (root_) {
                log("PropertyList: second root object ignored");
            } else {
                container->retain();
                root_ = container;
            }
        } else {
            attach(container);
        }
        stack_.push_back(Open{container, array});
    }

    void close()
    {
        if (failed_ || stack_.empty()) return;
        stack_.back().container->release();
        stack_.pop_back();
    }

    void addScalar(std::string text)
    {
        if (stack_.empty()) {
            log("PropertyList: value outside a dictionary or array ignored");
            return;
        }
        auto* value = new String(std::move(text));
        attach(value);
        value->release();
    }

    // Puts a value into the innermost open container.
    void attach(Ref* value)
    {
        const Open& innermost = stack_.back();
        if (innermost.array) {
            innermost.array->addObject(value);
        } else if (!hasKey_) {
            log("PropertyList: dictionary value without a key ignored");
        } else {
            static_cast<Dictionary*>(innermost.container)->setObject(value, key_);
        }
        hasKey_ = false;
    }

    struct Open {
        Ref* container;  // holds one reference
        Array* array;    // the container when it is an array, else null
    };
    std::vector<Open> stack_;
    Ref* root_ = nullptr;
    std::string key_;
    bool hasKey_ = false;
    std::string text_;
    bool inText_ = false;
    bool failed_ = false;
};

std::string numberText(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// True for a byte that escaping leaves as it is: printable ASCII other than
// & < > " '.
bool isPlainByte(unsigned char c)
{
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
    template <size_t N>
    void putLiteral(const char (&literal)[N])
    {
        put(literal, N - 1);
    }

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
    std::string take()
    {
        data_.resize(size_);
        size_ = 0;
        return std::move(data_);
    }

private:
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
        size_t wanted = std::max(needed, data_.size() * 2 + 4096);
        if (needed <= data_.capacity()) wanted = std::min(wanted, data_.capacity());
        data_.resize(wanted);
    }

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
        Output out(lastSize + lastSize / 8 + 256);
        out_ = &out;
        out.putLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n");
        write(valueKindOf(root), root, 0);
        out.putLiteral("</plist>\n");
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

Ref* PropertyList::readData(const std::string& xml)
{
    PlistBuilder builder;
    if (!parseXml(xml, builder.callbacks())) {
        log("PropertyList: the document does not parse");
        return nullptr;
    }
    Ref* root = builder.takeRoot();
    if (!root) {
        log("PropertyList: the document holds no dictionary or array");
        return nullptr;
    }
    return root->autorelease();
}

Ref* PropertyList::readFile(const std::string& path)
{
    std::string data;
    if (!FileUtils::getInstance()->getFileData(path, data)) {
        log("PropertyList: cannot read \"%s\"", path.c_str());
        return nullptr;
    }
    Ref* root = readData(data);
    if (!root) log("PropertyList: \"%s\" is not a property list", path.c_str());
    return root;
}

Dictionary* PropertyList::readDictionary(const std::string& path)
{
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
    if (!dynamic_cast<const Dictionary*>(root) && !dynamic_cast<const Array*>(root)) {
        log("PropertyList: \"%s\" not written: the root is not a dictionary or array", path.c_str());
        return false;
    }
    return FileUtils::getInstance()->writeFileAtomically(path, serialize(root));
}

}  // namespace engine
