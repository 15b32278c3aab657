/*
 * Grows the tree from the outside in: a container joins its parent as soon as it opens, while a
 * scalar gathers in text_ until its end tag. stack_ holds the containers still open, and a new
 * value goes into the one at its back, under the key left in key_ when that is a dictionary. The
 * start and end events must therefore arrive in document order and in pairs. Once failed_ is set,
 * no further container is opened or closed and takeRoot gives null.
 */
#include "engine/platform/PlistBuilder.h"

#include <cstdarg>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"

namespace engine {

namespace {

// Deeper documents are refused: releasing such a tree would recurse as deep.
const size_t kMaxDepth = 256;

// The elements of a property list.
enum class Element { Dict, Array, Key, Text, True, False, Plist, Unknown };

// Told apart by their first letter, then one comparison.
Element elementOf(std::string_view name)
{
    auto is = [name](std::string_view known) { return name == known; };
    switch (name.empty() ? '\0' : name[0]) {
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
        // Numbers, dates and data stay as written: an integer element holding 12 becomes the
        // String "12".
        return is("date") || is("data") ? Element::Text : Element::Unknown;
    default: return Element::Unknown;
    }
}

bool isScalar(Element element)
{
    return element == Element::Text || element == Element::True || element == Element::False;
}

}  // namespace

PlistBuilder::~PlistBuilder()
{
    // Containers are still open here when the document broke off or was refused. Each entry owns a
    // reference of its own, apart from the one root_ owns.
    for (const Open& open : stack_) open.container->release();
    if (root_) root_->release();
}

Ref* PlistBuilder::takeRoot()
{
    // An open container means the tree is half read; it stays with the builder, and the destructor
    // releases it.
    if (failed_ || !stack_.empty()) return nullptr;
    Ref* root = root_;
    root_ = nullptr;
    return root;
}

void PlistBuilder::publishNotes()
{
    for (const std::string& line : notes_) log("%s", line.c_str());
    notes_.clear();
}

void PlistBuilder::onStart(void* self, const char* name, const char**)
{
    static_cast<PlistBuilder*>(self)->startElement(name);
}

void PlistBuilder::onEnd(void* self, const char* name)
{
    static_cast<PlistBuilder*>(self)->endElement(name);
}

void PlistBuilder::onText(void* self, const char* text, int length)
{
    static_cast<PlistBuilder*>(self)->appendText(text, static_cast<size_t>(length));
}

void PlistBuilder::startElement(std::string_view name)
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
        // Just the tag is skipped: elements inside an unknown one still go into the container
        // around it.
        note("PropertyList: unknown element <%.*s> skipped", static_cast<int>(name.size()), name.data());
    }
}

void PlistBuilder::endElement(std::string_view name)
{
    inText_ = false;
    Element element = elementOf(name);
    if (element == Element::Dict || element == Element::Array) {
        close();
    } else if (element == Element::Key) {
        // Swapping avoids a copy; the old key lands in text_ and is cleared below.
        key_.swap(text_);
        hasKey_ = true;
    } else if (element == Element::True || element == Element::False) {
        // The element has no text, so its name is the value: the String "true" or "false".
        addScalar(std::string(name));
    } else if (element == Element::Text) {
        addScalar(std::move(text_));
    }
    text_.clear();
}

void PlistBuilder::open(Ref* container, Array* array)
{
    // With 256 containers open, the next one is refused and released at once, as nothing else owns
    // it yet.
    if (failed_ || stack_.size() >= kMaxDepth) {
        if (!failed_) note("PropertyList: nesting deeper than %zu refused", kMaxDepth);
        failed_ = true;
        container->release();
        return;
    }
    if (stack_.empty()) {
        if (root_) {
            note("PropertyList: second root object ignored");
        } else {
            // A second reference, besides the stack's, lets the root outlive close(). A second
            // root gets none, so it is freed with its contents when it closes.
            container->retain();
            root_ = container;
        }
    } else {
        // Must come before the push, while the back of the stack is still the parent.
        attach(container);
    }
    stack_.push_back(Open{container, array});
}

void PlistBuilder::close()
{
    // Refused containers were never pushed, so after a refusal end tags no longer match the stack;
    // popping would release the wrong entries.
    if (failed_ || stack_.empty()) return;
    stack_.back().container->release();
    stack_.pop_back();
}

void PlistBuilder::addScalar(std::string text)
{
    if (stack_.empty()) {
        note("PropertyList: value outside a dictionary or array ignored");
        return;
    }
    auto* value = new String(std::move(text));
    attach(value);
    // The builder gives up its own reference, which frees a value that attach ignored.
    value->release();
}

// Puts a value into the innermost open container.
void PlistBuilder::attach(Ref* value)
{
    const Open& innermost = stack_.back();
    if (innermost.array) {
        innermost.array->addObject(value);
    } else if (!hasKey_) {
        note("PropertyList: dictionary value without a key ignored");
    } else {
        static_cast<Dictionary*>(innermost.container)->setObject(value, key_);
    }
    // Cleared whether or not the value was stored, so one key serves one value. It also leaves a
    // nested dictionary to start without a key.
    hasKey_ = false;
}

void PlistBuilder::note(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    if (holdNotes_) {
        notes_.push_back(std::move(line));
    } else {
        log("%s", line.c_str());
    }
}

}  // namespace engine
