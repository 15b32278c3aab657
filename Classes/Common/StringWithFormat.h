// StringWithFormat formats like printf into at most 1023 characters and
// answers the text of a new autoreleased engine String: it stays valid until
// the autorelease pool is drained at the end of the frame, so callers copy
// it if they keep it.
#pragma once

const char* StringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
