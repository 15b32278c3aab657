// ReplyGuard decides, before a reply is parsed, whether the XML parser can
// read it safely. The parser and its document's destructor recurse once per
// element level, so a reply nested deep enough would overflow the stack,
// and its cost grows with the elements; the guard walks the bytes the way
// the parser will, without recursing, and tells how deep the parser would
// go and how many elements it would make. It also turns away bytes the parser
// would read differently from this walk: byte-order marks past the start
// (the parser skips them as white space) and multi-byte sequences that swallow
// a markup character or run past the end (the parser steps over a lead
// byte's whole sequence, and would read past the end of the text).
#pragma once

#include <string>

class ReplyGuard {
public:
    // Replies nest a few levels and hold a few fields or one list of
    // entries; a reply past either limit is refused unread, so that reading
    // one never costs the GL thread more than a frame.
    static const int kMaxDepth = 256;
    static const int kMaxElements = 1000;

    // What the walk found. `readable` is false when the bytes are turned
    // away as above; the walk stops once it passes either limit, so the
    // counts are then one past it.
    struct Shape {
        bool readable = true;
        int depth = 0;      // the deepest element nesting, never below 0
        int elements = 0;   // the elements the parser starts
    };
    static Shape measure(const std::string& body);

    // Whether the parser may read the body: readable and within both limits.
    static bool isSafe(const Shape& shape)
    {
        return shape.readable && shape.depth <= kMaxDepth && shape.elements <= kMaxElements;
    }
};
