// String is an immutable text held by reference, the scalar of arrays,
// dictionaries and property lists (which read every scalar as a String).
// Numeric readers convert like the C library (atoi/atof): text that is not a
// number gives 0.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class String : public Ref {
public:
    static String* create(const std::string& text);
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    explicit String(std::string text) : text_(std::move(text)) {}

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    size_t length() const { return text_.size(); }

    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    // True for a text starting with 't', 'T', 'y', 'Y' or a nonzero digit.
    bool boolValue() const;

    int compare(const char* other) const;
    bool isEqual(const Ref* other) const;

private:
    std::string text_;
};

}  // namespace engine
