#include "engine/platform/PropertyList.h"

#include <charconv>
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

// The elements of a property list, told apart by one comparison each.
enum class Element { Dict, Array, Key, Text, True, False, Plist, Unknown };

Element elementOf(const std::string& name)
{
    struct Known {
        const char* name;
        Element element;
    };
    static const Known known[] = {
        {"string", Element::Text}, {"dict", Element::Dict},     {"key", Element::Key},   {"array", Element::Array},
        {"integer", Element::Text}, {"real", Element::Text},    {"date", Element::Text}, {"data", Element::Text},
        {"true", Element::True},    {"false", Element::False},  {"plist", Element::Plist},
    };
    for (const Known& k : known) {
        if (name[0] == k.name[0] && name == k.name) return k.element;
    }
    return Element::Unknown;
}

bool isScalar(Element element)
{
    return element == Element::Text || element == Element::True || element == Element::False;
}

// Builds the object tree from the SAX events of a property-list document.
class PlistBuilder : public SaxDelegate {
public:
    ~PlistBuilder() override
    {
        for (Ref* container : stack_) container->release();
        if (root_) root_->release();
    }

    // The root, now owned by the caller; null when the document held none or
    // was refused.
    Ref* takeRoot()
    {
        if (failed_ || !stack_.empty()) return nullptr;
        Ref* root = root_;
        root_ = nullptr;
        return root;
    }

    void startElement(const std::string& name, const std::map<std::string, std::string>&) override
    {
        text_.clear();
        Element element = elementOf(name);
        if (element == Element::Dict) {
            open(new Dictionary());
        } else if (element == Element::Array) {
            open(new Array());
        } else if (element == Element::Key || isScalar(element)) {
            inText_ = true;
        } else if (element != Element::Plist) {
            log("PropertyList: unknown element <%s> skipped", name.c_str());
        }
    }

    void endElement(const std::string& name) override
    {
        inText_ = false;
        Element element = elementOf(name);
        if (element == Element::Dict || element == Element::Array) {
            close();
        } else if (element == Element::Key) {
            key_ = text_;
            hasKey_ = true;
        } else if (element == Element::True || element == Element::False) {
            addScalar(name);
        } else if (element == Element::Text) {
            addScalar(text_);
        }
        text_.clear();
    }

    void textHandler(const std::string& text) override
    {
        if (inText_) text_ += text;
    }

    bool wantsAttributes() const override { return false; }

private:
    void open(Ref* container)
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
        stack_.push_back(container);
    }

    void close()
    {
        if (failed_ || stack_.empty()) return;
        stack_.back()->release();
        stack_.pop_back();
    }

    void addScalar(const std::string& text)
    {
        if (stack_.empty()) {
            log("PropertyList: value outside a dictionary or array ignored");
            return;
        }
        auto* value = new String(text);
        attach(value);
        value->release();
    }

    // Puts a value into the innermost open container.
    void attach(Ref* value)
    {
        if (auto* array = dynamic_cast<Array*>(stack_.back())) {
            array->addObject(value);
        } else if (!hasKey_) {
            log("PropertyList: dictionary value without a key ignored");
        } else {
            static_cast<Dictionary*>(stack_.back())->setObject(value, key_);
        }
        hasKey_ = false;
    }

    std::vector<Ref*> stack_;  // open containers, each holding one reference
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

class PlistWriter {
public:
    std::string document(const Ref* root)
    {
        // Saved files are rewritten at much the same size: room for the last
        // one spares the answer's regrowth.
        static thread_local size_t lastSize = 0;
        out_.reserve(lastSize + lastSize / 8);
        out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
        write(root, 0);
        out_ += "</plist>\n";
        lastSize = out_.size();
        return std::move(out_);
    }

private:
    void indent(int depth) { out_.append(static_cast<size_t>(depth), '\t'); }

    void element(const char* name, const std::string& text, int depth)
    {
        indent(depth);
        out_ += "<";
        out_ += name;
        out_ += ">";
        appendXmlEscaped(out_, text);
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }

    // The kinds in the order they are most often met in saved files.
    void write(const Ref* value, int depth)
    {
        if (auto* s = dynamic_cast<const String*>(value)) {
            element("string", s->getString(), depth);
        } else if (auto* dict = dynamic_cast<const Dictionary*>(value)) {
            writeDictionary(*dict, depth);
        } else if (auto* a = dynamic_cast<const Array*>(value)) {
            writeArray(*a, depth);
        } else if (auto* i = dynamic_cast<const Integer*>(value)) {
            element("integer", std::to_string(i->getValue()), depth);
        } else if (auto* d = dynamic_cast<const Double*>(value)) {
            element("real", numberText(d->getValue()), depth);
        } else if (auto* b = dynamic_cast<const Bool*>(value)) {
            indent(depth);
            out_ += b->getValue() ? "<true/>\n" : "<false/>\n";
        }
    }

    void writeArray(const Array& array, int depth)
    {
        indent(depth);
        if (array.count() == 0) {
            out_ += "<array/>\n";
            return;
        }
        out_ += "<array>\n";
        for (Ref* item : array) {
            if (isValue(item)) {
                write(item, depth + 1);
            } else {
                log("PropertyList: an array item that is not a value was not written");
            }
        }
        indent(depth);
        out_ += "</array>\n";
    }

    void writeDictionary(const Dictionary& dict, int depth)
    {
        indent(depth);
        if (dict.count() == 0) {
            out_ += "<dict/>\n";
            return;
        }
        out_ += "<dict>\n";
        for (const Dictionary::Entry& entry : dict.entries()) {
            if (!isValue(entry.value)) {
                log("PropertyList: key \"%s\" holds no value and was not written", entry.key.c_str());
                continue;
            }
            element("key", entry.key, depth + 1);
            write(entry.value, depth + 1);
        }
        indent(depth);
        out_ += "</dict>\n";
    }

    std::string out_;
};

}  // namespace

Ref* PropertyList::readData(const std::string& xml)
{
    PlistBuilder builder;
    SaxParser parser(&builder);
    if (!parser.parse(xml)) {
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
