/*
 * Formats on the stack, then copies the text into an engine String.
 */
#include "Common/StringWithFormat.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/String.h"

namespace {
const int kBufferSize = 1024;
}

const char* StringWithFormat(const char* format, ...)
{
    char buffer[kBufferSize] = {0};
    if (format) {
        va_list args;
        va_start(args, format);
        // Longer output is cut, and the text still ends with a null.
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
    }
    return engine::String::create(buffer)->getCString();
}
