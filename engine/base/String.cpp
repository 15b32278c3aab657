/*
 * Creates autoreleased strings and reads their text as numbers, flags or comparison operands.
 */
#include "engine/base/String.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "engine/base/Format.h"

namespace engine {

String* String::create(const std::string& text)
{
    auto* s = new String(text);
    s->autorelease();
    return s;
}

String* String::createWithFormat(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string text = vformat(fmt, args);
    va_end(args);
    return create(text);
}

int String::intValue() const
{
    return std::atoi(text_.c_str());
}

float String::floatValue() const
{
    return static_cast<float>(std::atof(text_.c_str()));
}

double String::doubleValue() const
{
    return std::atof(text_.c_str());
}

bool String::boolValue() const
{
    if (text_.empty()) return false;
    char c = text_[0];
    // Only the first character counts: "yes" and "7up" are true, while "0", "-1" and " 1" are
    // false.
    return c == 't' || c == 'T' || c == 'y' || c == 'Y' || (c >= '1' && c <= '9');
}

int String::compare(const char* other) const
{
    // A null pointer compares as the empty text.
    return std::strcmp(text_.c_str(), other ? other : "");
}

bool String::isEqual(const Ref* other) const
{
    // The cast gives null for a null or for another kind of object, and both answer false.
    auto* s = dynamic_cast<const String*>(other);
    return s && s->text_ == text_;
}

}  // namespace engine
