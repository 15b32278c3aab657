// printf-style formatting into a std::string, with no fixed buffer size.
#pragma once

#include <cstdarg>
#include <string>

namespace engine {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args);

}  // namespace engine
