// ReplyGuard decides, before a reply is parsed, whether the XML parser can
// read it safely. The parser and its document's destructor recurse once per
// element level, so a reply nested deep enough would overflow the stack; the
// guard walks the bytes the way the parser will, without recursing, and
// tells how deep the parser would go. It also turns away bytes the parser
// would read differently from this walk: byte-order marks past the start
// (the parser skips them as white space) and multi-byte sequences that swallow
// a markup character or run past the end (the parser steps over a lead
// byte's whole sequence, and would read past the end of the text).
#pragma once

#include <string>

class ReplyGuard {
public:
    // Replies nest a few levels; a reply deeper than this is refused unread.
    static const int kMaxDepth = 256;

    // The deepest element nesting the parser reaches on `body`, never below
    // 0, or -1 when the bytes are turned away as above. The walk stops once
    // it passes `limit`, so the answer is then limit + 1.
    static int elementDepth(const std::string& body, int limit = kMaxDepth);
};
