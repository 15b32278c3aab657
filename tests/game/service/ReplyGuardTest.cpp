// The depth walk that guards the XML parser must never see a reply as
// shallower than the parser will make it, whatever the bytes.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Depends/OrvexSDK/ReplyGuard.h"

namespace {

// The deepest element nesting of what the parser built, walked without
// recursion.
int parsedDepth(const std::string& body)
{
    TiXmlDocument document;
    document.Parse(body.c_str());
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> open = {{&document, 0}};
    while (!open.empty()) {
        auto [node, depth] = open.back();
        open.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            if (!child->ToElement()) continue;
            deepest = std::max(deepest, depth + 1);
            open.push_back({child, depth + 1});
        }
    }
    return deepest;
}

// The walk's depth, or -1 for a body it turns away.
int depthOf(const std::string& body)
{
    const ReplyGuard::Shape shape = ReplyGuard::measure(body);
    return shape.readable ? shape.depth : -1;
}

std::string times(const std::string& text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i) repeated += text;
    return repeated;
}

}  // namespace

TEST(ReplyGuardTest, DepthOfKnownShapes)
{
    struct Case {
        const char* name;
        std::string body;
        int depth;
    };
    const Case cases[] = {
        {"a reply", "<?xml version=\"1.0\"?><r><hret>0</hret><list>a@b</list></r>", 2},
        {"empty", "", 0},
        {"stray end tags never go below 0", times("</a>", 50) + times("<a>", 3), 3},
        {"self-closed", "<r><a/><b x='1' /></r>", 2},
        {"end tags in a quoted value", "<r>" + times("<a x='</a>'>", 5), 6},
        {"a declaration's quoted version", "<r><?xml version='>" + times("</r>", 3) + "'?>" + times("<a>", 4), 5},
        {"markup in a comment", "<r><!--" + times("<a>", 9) + "--></r>", 1},
        {"markup in character data", "<r><![CDATA[" + times("<a>", 9) + "]]></r>", 1},
        {"a node that is not an element hides nothing", "<r><1 x='>" + times("<a>", 4) + "'>", 5},
        {"text before the root ends the document", "text<a><a>", 0},
        {"the walk stops past the limit", times("<a>", 300), ReplyGuard::kMaxDepth + 1},
        {"a zero byte ends the reply", std::string("<a>\0<a><a>", 10), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(depthOf(c.body), c.depth);
    }
}

TEST(ReplyGuardTest, ElementsAreCountedUpToTheLimit)
{
    struct Case {
        const char* name;
        std::string body;
        bool safe;
    };
    const std::string entries = times("<list>1@c@a@b@5</list>", 998);
    const Case cases[] = {
        {"a thousand elements", "<r><hret>0</hret>" + entries + "</r>", true},
        {"one more", "<r><hret>0</hret>" + entries + "<list/></r>", false},
        {"a thousand and one self-closed", "<r>" + times("<b/>", 1000) + "</r>", false},
        {"elements in a comment do not count", "<r><!--" + times("<b/>", 2000) + "--></r>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReplyGuard::isSafe(ReplyGuard::measure(c.body)), c.safe);
    }
}

TEST(ReplyGuardTest, BytesTheParserReadsDifferentlyAreTurnedAway)
{
    struct Case {
        const char* name;
        std::string body;
        int depth;
    };
    const Case cases[] = {
        {"a leading byte-order mark", "\xEF\xBB\xBF<r><a/></r>", 2},
        {"a byte-order mark later", "<r>\xEF\xBB\xBF</r>", -1},
        {"a lead byte swallowing an end tag", "<r><a>\xE0</a><a>\xE0</a></r>", -1},
        {"a lead byte at the end", "<r>\xF0", -1},
        {"whole characters", "<r>\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x91\x97</r>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(depthOf(c.body), c.depth);
    }
}

// Random replies built from the pieces that make the parser and a naive
// walk disagree: quotes, end tags, declarations, comments, nodes that are
// not elements, multi-byte characters.
TEST(ReplyGuardTest, NeverBelowWhatTheParserBuilds)
{
    TiXmlBase::SetCondenseWhiteSpace(false);
    const std::vector<std::string> pieces = {
        "<a>", "<b>", "</a>", "</b>", "<a/>", "<a ", "x=", "'", "\"", ">", "/>", "/", " ", "=",
        "<?xml ", "version=", "encoding=", "?>", "<!--", "-->", "<![CDATA[", "]]>", "<!", "<1", "<?",
        "&#x41;", "&#", ";", "t", "\xC3\xA9", "\xE0", "\xBF", "<_", "</", "\n",
    };
    std::mt19937 random(20261229);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(1, 60);
    int checked = 0;
    for (int round = 0; round < 40000; ++round) {
        std::string body;
        for (int n = length(random); n > 0; --n) body += pieces[pick(random)];
        const int guarded = depthOf(body);
        if (guarded < 0) continue;
        ++checked;
        ASSERT_GE(guarded, parsedDepth(body)) << "reply: " << body;
    }
    // Most replies must be walked, not turned away, for this to say much.
    EXPECT_GT(checked, 15000);
}
