/*
 * Formats in two passes, one to measure and one to write into a string of that size; a null format
 * or a formatting error gives an empty string.
 */
#include "engine/base/Format.h"

#include <cstdio>

namespace engine {

std::string vformat(const char* fmt, va_list args)
{
    if (!fmt) return std::string();
    va_list measure;
    // Measuring uses up a va_list, so it works on a copy and leaves args for the write.
    va_copy(measure, args);
    int needed = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    if (needed <= 0) return std::string();
    std::string out(static_cast<size_t>(needed), '\0');
    std::vsnprintf(&out[0], out.size() + 1, fmt, args);
    return out;
}

std::string format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string out = vformat(fmt, args);
    va_end(args);
    return out;
}

}  // namespace engine
