// Small helpers on file names shared by the renderer and the desktop
// program: the last path component and a case-blind extension test.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

inline std::string baseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// True when `path` ends in `extension` (with its dot), whatever the case.
inline bool hasExtension(const std::string& path, const std::string& extension)
{
    if (path.size() < extension.size()) return false;
    return std::equal(extension.rbegin(), extension.rend(), path.rbegin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace engine
