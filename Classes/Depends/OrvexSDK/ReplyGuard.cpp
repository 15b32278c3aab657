#include "Depends/OrvexSDK/ReplyGuard.h"

#include <cctype>
#include <cstring>

namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The parser takes every byte from 127 up as a letter.
bool isNameStart(char c)
{
    unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 127 || std::isalpha(byte) || c == '_';
}

bool isNameChar(char c)
{
    unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 127 || std::isalnum(byte) || c == '_' || c == '-' || c == '.' || c == ':';
}

// Bytes that follow a lead byte in the sequence the parser steps over.
size_t sequenceTail(unsigned char lead)
{
    if (lead >= 0xF0) return 3;
    if (lead >= 0xE0) return 2;
    if (lead >= 0xC0) return 1;
    return 0;
}

bool isMark(const std::string& s, size_t i)
{
    static const char* const marks[] = {"\xEF\xBB\xBF", "\xEF\xBF\xBE", "\xEF\xBF\xBF"};
    for (const char* mark : marks) {
        if (s.compare(i, 3, mark) == 0) return true;
    }
    return false;
}

// Whether the walk below sees the same characters as the parser.
bool readsAlike(const std::string& s)
{
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(s[i]);
        if (byte < 0x80) continue;
        if (i > 0 && byte == 0xEF && isMark(s, i)) return false;
        const size_t tail = sequenceTail(byte);
        if (i + tail >= s.size()) return tail == 0;
        for (size_t k = 1; k <= tail; ++k) {
            if (static_cast<unsigned char>(s[i + k]) < 0x80) return false;
        }
    }
    return true;
}

// Walks the text as the parser's element, declaration and other node readers
// do, keeping only the element depth and count. Where the parser would stop with an
// error the walk stops too; it never stops where the parser goes on.
class DepthWalk {
public:
    explicit DepthWalk(const std::string& text) : s_(text) {}

    ReplyGuard::Shape run()
    {
        if (s_.compare(0, 3, "\xEF\xBB\xBF") == 0) p_ = 3;
        skipSpace();
        while (p_ < s_.size() && shape_.depth <= ReplyGuard::kMaxDepth && shape_.elements <= ReplyGuard::kMaxElements) {
            if (s_[p_] != '<') {
                // Text ends a document outside the root; inside, it runs to the next '<'.
                if (depth_ == 0 || !skipTo("<", 0)) break;
            } else if (!node()) {
                break;
            }
            skipSpace();
        }
        return shape_;
    }

private:
    bool startsWith(const char* prefix, bool ignoreCase = false) const
    {
        const size_t n = std::strlen(prefix);
        if (p_ + n > s_.size()) return false;
        for (size_t i = 0; i < n; ++i) {
            char a = s_[p_ + i];
            char b = prefix[i];
            if (ignoreCase) {
                a = static_cast<char>(std::tolower(static_cast<unsigned char>(a)));
                b = static_cast<char>(std::tolower(static_cast<unsigned char>(b)));
            }
            if (a != b) return false;
        }
        return true;
    }

    char at(size_t i) const { return i < s_.size() ? s_[i] : '\0'; }

    void skipSpace()
    {
        while (p_ < s_.size() && isSpace(s_[p_])) ++p_;
    }

    // Moves past the next `end` at or after `skip` bytes from here, or to it
    // when `keep`; false when there is none.
    bool skipTo(const char* end, size_t skip, bool keep = true)
    {
        size_t found = s_.find(end, p_ + skip);
        if (found == std::string::npos) return false;
        p_ = keep ? found : found + std::strlen(end);
        return true;
    }

    // One node starting at '<'; false where the parser stops.
    bool node()
    {
        if (startsWith("</")) {
            // Inside an element an end tag closes it (or the parser stops);
            // before the root it is a node the parser passes over.
            if (depth_ > 0) --depth_;
            return skipTo(">", 2, false);
        }
        if (startsWith("<?xml", true)) return declaration();
        if (startsWith("<!--")) return skipTo("-->", 4, false) || end();
        if (startsWith("<![CDATA[")) return skipTo("]]>", 9, false) || end();
        if (isNameStart(at(p_ + 1))) return element();
        return skipTo(">", 1, false);
    }

    // An unterminated comment or character data runs to the end.
    bool end()
    {
        p_ = s_.size();
        return false;
    }

    // The parser goes one level down as soon as it starts an element, be
    // it closed at once or broken.
    bool element()
    {
        if (depth_ + 1 > shape_.depth) shape_.depth = depth_ + 1;
        ++shape_.elements;
        ++p_;
        if (!name()) return false;
        while (true) {
            skipSpace();
            if (p_ >= s_.size()) return false;
            if (s_[p_] == '/') {
                if (at(p_ + 1) != '>') return false;
                p_ += 2;
                return true;
            }
            if (s_[p_] == '>') {
                ++p_;
                ++depth_;
                return true;
            }
            if (!attribute()) return false;
        }
    }

    bool name()
    {
        if (!isNameStart(at(p_))) return false;
        while (p_ < s_.size() && isNameChar(s_[p_])) ++p_;
        return true;
    }

    bool attribute()
    {
        if (!name()) return false;
        skipSpace();
        if (at(p_) != '=') return false;
        ++p_;
        skipSpace();
        if (p_ >= s_.size()) return false;
        const char quote = s_[p_];
        if (quote == '"' || quote == '\'') {
            const char end[2] = {quote, '\0'};
            return skipTo(end, 1, false) && p_ < s_.size();
        }
        while (p_ < s_.size() && !isSpace(s_[p_]) && s_[p_] != '/' && s_[p_] != '>') {
            if (s_[p_] == '"' || s_[p_] == '\'') return false;
            ++p_;
        }
        return p_ < s_.size();
    }

    // The parser reads only these three attributes of a declaration; other
    // words are passed over up to white space or '>'.
    bool declaration()
    {
        p_ += 5;
        while (p_ < s_.size()) {
            if (s_[p_] == '>') {
                ++p_;
                return true;
            }
            skipSpace();
            if (startsWith("version", true) || startsWith("encoding", true) || startsWith("standalone", true)) {
                if (!attribute()) return false;
            } else {
                while (p_ < s_.size() && s_[p_] != '>' && !isSpace(s_[p_])) ++p_;
            }
        }
        return false;
    }

    const std::string& s_;
    size_t p_ = 0;
    int depth_ = 0;
    ReplyGuard::Shape shape_;
};

}  // namespace

ReplyGuard::Shape ReplyGuard::measure(const std::string& body)
{
    // The parser reads up to the first zero byte.
    const size_t end = body.find('\0');
    const std::string cut = end == std::string::npos ? std::string() : body.substr(0, end);
    const std::string& text = end == std::string::npos ? body : cut;
    if (!readsAlike(text)) {
        Shape unreadable;
        unreadable.readable = false;
        return unreadable;
    }
    return DepthWalk(text).run();
}
