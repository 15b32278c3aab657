// PlistBuilder turns the events of a property-list document (element
// starts and ends, character data) into the object tree: a Dictionary or
// Array per container, a String per scalar. It is fed either by expat
// (through callbacks()) or by PlistReader, so both build the same tree with
// the same notes: unknown elements and values without a key are skipped, a
// second root is ignored, and nesting deeper than 256 containers refuses
// the document.
//
// Its notes are logged as they arise, or held, for a reader that may still
// give up on the document, until publishNotes().
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SaxParser.h"

namespace engine {

class Array;
class Ref;

class PlistBuilder {
public:
    enum class Notes { Logged, Held };
    explicit PlistBuilder(Notes notes = Notes::Logged) : holdNotes_(notes == Notes::Held) {}
    ~PlistBuilder();
    PlistBuilder(const PlistBuilder&) = delete;
    PlistBuilder& operator=(const PlistBuilder&) = delete;

    // The events of a document, in order.
    void startElement(std::string_view name);
    void endElement(std::string_view name);
    void appendText(const char* text, size_t length)
    {
        if (inText_) text_.append(text, length);
    }
    // Whether text now would be kept (inside a key or a scalar).
    bool keepsText() const { return inText_; }

    // Expat's callbacks onto the events above.
    XmlCallbacks callbacks() { return XmlCallbacks{this, onStart, onEnd, onText}; }

    // The root, now owned by the caller; null when the document held none or
    // was refused.
    Ref* takeRoot();

    const std::vector<std::string>& heldNotes() const { return notes_; }
    // Logs the held notes, in order.
    void publishNotes();

private:
    static void onStart(void* self, const char* name, const char**);
    static void onEnd(void* self, const char* name);
    static void onText(void* self, const char* text, int length);

    // `array` is the container when it is an array, else null.
    void open(Ref* container, Array* array);
    void close();
    void addScalar(std::string text);
    void attach(Ref* value);
    void note(const char* format, ...) __attribute__((format(printf, 2, 3)));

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
    bool holdNotes_;
    std::vector<std::string> notes_;
};

}  // namespace engine
