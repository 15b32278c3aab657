// ReplyGuard decides, before the XML parser reads a service reply, whether
// it may. The parser and its document's destructor recurse once per element
// level and its cost grows with the elements and the attributes of each, so
// a reply is let through only when expat, which reads without recursing,
// finds it a well-formed document within the limits below. On such a
// document the parser builds the same tree, whatever the bytes hold, so
// reading it never goes deeper or wider than the limits.
#pragma once

#include <string>

class ReplyGuard {
public:
    // Replies nest a few levels and hold a few fields or one list of
    // entries, with few attributes or none; a reply past a limit is refused
    // unread, so reading one is bounded.
    static constexpr int kMaxDepth = 256;
    static constexpr int kMaxElements = 1000;
    static constexpr int kMaxAttributes = 16;

    // What the check found. The check stops at the first fault, so the
    // counts are those up to it; `refusal` says why a reply was turned away
    // and is empty for one let through.
    struct Verdict {
        int depth = 0;     // the deepest element nesting
        int elements = 0;  // the elements started
        std::string refusal;
        bool accepted() const { return refusal.empty(); }
    };
    // The whole body is checked, a zero byte included (it is no XML).
    static Verdict check(const std::string& body);
};
