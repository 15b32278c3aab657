// The reply guard against the XML parser it guards: whatever the bytes, a
// reply the guard lets through is one the parser builds within the limits,
// and as the tree expat saw. Random replies mix the constructs on which the
// parser and a naive reading disagree; each run draws a new seed and prints
// it (TOVA_REPLY_SEED replays one).
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Depends/OrvexSDK/ReplyGuard.h"

namespace {

// What the parser built, walked without recursion.
struct Tree {
    int depth = 0;
    int elements = 0;
    int attributes = 0;  // the most on one element
};

Tree parsedTree(const std::string& body)
{
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument document;
    document.Parse(body.c_str());
    Tree tree;
    std::vector<std::pair<const TiXmlNode*, int>> open = {{&document, 0}};
    while (!open.empty()) {
        auto [node, depth] = open.back();
        open.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            const TiXmlElement* element = child->ToElement();
            if (!element) continue;
            ++tree.elements;
            tree.depth = std::max(tree.depth, depth + 1);
            int attributes = 0;
            for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) ++attributes;
            tree.attributes = std::max(tree.attributes, attributes);
            open.push_back({child, depth + 1});
        }
    }
    return tree;
}

// The claim for one reply: refused, or built no deeper and no wider than
// expat found it (the parser reads a few names expat allows, such as one
// starting with ':', as nodes that are not elements), so within the limits.
void expectGuarded(const std::string& body, const ReplyGuard::Verdict& verdict)
{
    if (!verdict.accepted()) return;
    const Tree tree = parsedTree(body);
    ASSERT_LE(tree.depth, verdict.depth) << "reply: " << body;
    ASSERT_LE(tree.elements, verdict.elements) << "reply: " << body;
    ASSERT_LE(verdict.depth, ReplyGuard::kMaxDepth);
    ASSERT_LE(verdict.elements, ReplyGuard::kMaxElements);
    ASSERT_LE(tree.attributes, ReplyGuard::kMaxAttributes) << "reply: " << body;
}

std::string times(const std::string& text, size_t count)
{
    std::string repeated;
    repeated.reserve(text.size() * count);
    for (size_t i = 0; i < count; ++i) repeated += text;
    return repeated;
}

std::string nest(int levels) { return times("<a>", levels) + times("</a>", levels); }

std::string withAttributes(int count)
{
    std::string element = "<a";
    for (int i = 0; i < count; ++i) element += " a" + std::to_string(i) + "=\"1\"";
    return element + "/>";
}

// Random replies: a tree of elements, often deep, whose texts, attribute
// values, comments, character data and instructions hold references, quotes
// and markup; some hold pieces that break them, and some then have a piece
// put in, taken out or changed, so that broken replies are drawn as well as
// well-formed ones.
class ReplyMaker {
public:
    explicit ReplyMaker(unsigned seed) : random_(seed) {}

    std::string make()
    {
        breaking_ = chance(20);
        deep_ = chance(20);
        std::string body;
        if (chance(10)) body += "\xEF\xBB\xBF";
        if (chance(30)) body += pick(kDeclarations);
        body += "<r>";
        const int budget = deep_ ? 230 + below(90) : chance(30) ? below(900) : below(12);
        content(body, budget, 1);
        body += "</r>";
        if (chance(30)) mutate(body);
        return body;
    }

private:
    static inline const std::vector<std::string> kDeclarations = {
        "<?xml version=\"1.0\"?>", "<?xml version='1.0' encoding='UTF-8'?>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>", "<?xml version='>'?>",
        "<?XML version=\"1.0\"?>",
    };
    // Pieces of text and of markup that hides markup: well-formed ones, and
    // ones that break a reply, which a few texts and every mutation draw.
    static inline const std::vector<std::string> kTexts = {
        "t", " ", "\n", "&#60;", "&#x3C;a&#62;", "&lt;a&gt;", "&amp;", ">", "'", "\"", ";",
        "\xEF\xBC\x8C", "\xEF\xBC\x81", "\xEF\xBB\xBF", "\xEF\xBF\xBD", "\xC3\xA9", "\xE4\xB8\xAD",
        "<!--&#60;<a>-->", "<!--<a><b>-->", "<![CDATA[<a></a>&#]]>", "<![CDATA[]]>",
    };
    static inline const std::vector<std::string> kBreakers = {
        "&#", "&#;", "&", "]]>", "\xE0", "\xEF\xBF\xBF", "<?p >x<a>?>", "<!DOCTYPE r>", "<1>", "</", "<a", "</a>",
        "&#<!--&#60;", "<!--", "-->", "<![CDATA[", std::string(1, '\0'), "<r>", "x='1'", "<a/>",
    };
    static inline const std::vector<std::string> kValues = {
        "1", "", ">", "/>", "&#60;", "&quot;", "&apos;", "\xEF\xBC\x8C", "</a>", "<a>", "&#", "'", "\"",
    };

    const std::string& piece(const std::vector<std::string>& good, size_t goodCount)
    {
        return rarely() ? good[goodCount + below(int(good.size() - goodCount))] : good[below(int(goodCount))];
    }

    bool chance(int percent) { return below(100) < percent; }
    // Only in some replies, and rare enough there that deep ones are drawn
    // whole as well as broken.
    bool rarely() { return breaking_ && below(1000) < 5; }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    const std::string& pick(const std::vector<std::string>& from) { return from[below(int(from.size()))]; }

    void content(std::string& body, int budget, int depth)
    {
        while (budget > 0) {
            if (chance(deep_ ? 5 : 40)) {
                body += rarely() ? pick(kBreakers) : pick(kTexts);
                --budget;
                continue;
            }
            const std::string name = chance(80) ? "a" : pick({"b", "_c", "d.e", ":f", "g-h"});
            body += "<" + name + attributes();
            if (chance(deep_ ? 2 : 20)) {
                body += "/>";
                --budget;
                continue;
            }
            body += ">";
            // Most of the budget goes down one branch, so replies are deep.
            const int inner = chance(deep_ ? 99 : 85) ? budget - 1 : below(budget);
            content(body, inner, depth + 1);
            body += "</" + name + ">";
            budget -= inner + 1;
        }
    }

    std::string attributes()
    {
        std::string text;
        const int count = rarely() ? ReplyGuard::kMaxAttributes + 1 : chance(80) ? below(3) : below(10);
        for (int i = 0; i < count; ++i) {
            const char quote = chance(50) ? '"' : '\'';
            text += " x" + std::to_string(i) + "=" + quote + piece(kValues, 8) + quote;
        }
        return text;
    }

    void mutate(std::string& body)
    {
        const size_t at = std::uniform_int_distribution<size_t>(0, body.size())(random_);
        const size_t span = std::min<size_t>(body.size() - at, below(4));
        switch (below(3)) {
        case 0:
            body.insert(at, pick(kBreakers));
            break;
        case 1:
            body.erase(at, span);
            break;
        default:
            body.replace(at, span, pick(kBreakers));
            break;
        }
    }

    std::mt19937 random_;
    bool breaking_ = false;
    bool deep_ = false;  // a reply nested near the depth limit
};

unsigned drawSeed()
{
    if (const char* given = std::getenv("TOVA_REPLY_SEED")) return unsigned(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}

}  // namespace

TEST(ReplyGuardTest, KnownRepliesAreLetThroughOrRefused)
{
    struct Case {
        const char* name;
        std::string body;
        bool accepted;
    };
    const std::string elements = times("<list>1@c@a@b@5</list>", 998);
    const Case cases[] = {
        // Replies that once took the parser past its stack or its time.
        {"a reference opening before a comment",
         "<r><hret>0</hret>&#<!--&#60;" + times("<a>", 100000) + "--></r>", false},
        {"references opening before end tags", times("<a>&#</a>&#60;", 990), false},
        {"eighty thousand attributes", "<r><hret>0</hret>" + withAttributes(80000) + "</r>", false},
        {"stray end tags before deep elements", times("</a>", 100000) + "<r>" + times("<a>", 150000) + "</r>", false},
        {"end tags in quoted values", "<r>" + times("<a x='</a>'>", 300) + times("</a>", 300) + "</r>", false},
        // The limits.
        {"256 levels", "<r>" + nest(255) + "</r>", true},
        {"257 levels", "<r>" + nest(256) + "</r>", false},
        {"a thousand elements", "<r><hret>0</hret>" + elements + "</r>", true},
        {"a thousand and one", "<r><hret>0</hret>" + elements + "<list/></r>", false},
        {"16 attributes", "<r>" + withAttributes(16) + "</r>", true},
        {"17 attributes", "<r>" + withAttributes(17) + "</r>", false},
        // What else is read or refused.
        {"a reply", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><hret>0</hret><list>a@b</list></r>", true},
        {"a leading byte-order mark", "\xEF\xBB\xBF<r><hret>0</hret></r>", true},
        {"markup in a comment and in character data",
         "<r><!--" + times("<a>", 2000) + "--><![CDATA[" + times("<a>", 2000) + "]]></r>", true},
        {"wide characters", "<r><t>\xEF\xBC\x8C\xEF\xBC\x81\xEF\xBF\xBD</t><t x='\xEF\xBC\x8C'/></r>", true},
        {"a document type", "<!DOCTYPE r><r/>", false},
        {"an entity declaration", "<!DOCTYPE r [<!ENTITY e \"" + times("x", 100) + "\">]><r>&e;&e;</r>", false},
        {"an instruction", "<r><?p >x<a>?></r>", false},
        {"a zero byte", std::string("<r>\0</r>", 8), false},
        {"a lead byte swallowing an end tag", "<r><a>\xE0</a></r>", false},
        {"an unfinished reply", "<r><hret>0</hret>", false},
        {"not XML", "Service Unavailable", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplyGuard::Verdict verdict = ReplyGuard::check(c.body);
        EXPECT_EQ(verdict.accepted(), c.accepted) << verdict.refusal;
        expectGuarded(c.body, verdict);
    }
}

TEST(ReplyGuardTest, EveryReplyLetThroughIsBuiltWithinTheLimits)
{
    const unsigned seed = drawSeed();
    std::printf("reply seed: %u (TOVA_REPLY_SEED=%u replays it)\n", seed, seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    ReplyMaker maker(seed);
    int accepted = 0, refused = 0, deep = 0, tooDeep = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::string body = maker.make();
        const ReplyGuard::Verdict verdict = ReplyGuard::check(body);
        (verdict.accepted() ? accepted : refused)++;
        if (verdict.accepted() && verdict.depth > 200) ++deep;
        if (verdict.depth > ReplyGuard::kMaxDepth) ++tooDeep;
        expectGuarded(body, verdict);
        if (testing::Test::HasFatalFailure()) return;
    }
    // The draw must reach both sides and deep replies for this to say much.
    EXPECT_GT(accepted, 400);
    EXPECT_GT(refused, 400);
    EXPECT_GT(deep, 100);
    EXPECT_GT(tooDeep, 10);
}
