// The SAX reader and the escaping our XML writers use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/SaxParser.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Writes every event as one line: "<name a=1>", "</name>", "text".
class Recorder : public engine::SaxDelegate {
public:
    // The attributes come in a std::map, so they are written in key order, not document order:
    // v="1" name="a&amp;b" is recorded as "<root name=a&b v=1>".
    void startElement(const std::string& name, const std::map<std::string, std::string>& attributes) override
    {
        std::string line = "<" + name;
        for (const auto& [key, value] : attributes) line += " " + key + "=" + value;
        events.push_back(line + ">");
    }
    void endElement(const std::string& name) override { events.push_back("</" + name + ">"); }
    // Each call adds its own event, so comparing whole lists also checks in how many pieces the
    // text arrives.
    void textHandler(const std::string& text) override { events.push_back(text); }

    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST(SaxParserTest, ForwardsElementsAttributesAndDecodedText)
{
    Recorder recorder;
    engine::SaxParser parser(&recorder);
    // The comment and the CDATA section must not split the text: "x < y", the character reference
    // and "<raw>" are expected as one event. An empty element still gives a start and an end.
    ASSERT_TRUE(parser.parse("<?xml version=\"1.0\"?><root v=\"1\" name=\"a&amp;b\">x &lt; y<!-- note -->"
                             " &#x4e2d;<![CDATA[<raw>]]><empty/></root>"));
    EXPECT_EQ(recorder.events,
              (Events{"<root name=a&b v=1>", "x < y \xe4\xb8\xad<raw>", "<empty>", "</empty>", "</root>"}));
}

TEST(SaxParserTest, MalformedDocumentForwardsWhatCameBeforeTheError)
{
    // `before` holds the events due ahead of the error, including text still open when the input
    // breaks off, such as "half".
    struct Case {
        const char* name;
        const char* xml;
        Events before;
    } cases[] = {
        {"mismatched tag", "<a><b>text</c></a>", {"<a>", "<b>", "text"}},
        {"truncated", "<a><b>half", {"<a>", "<b>", "half"}},
        {"unfinished end tag", "<a>one</a", {"<a>", "one"}},
        {"empty", "", {}},
        {"second root", "<a/><b/>", {"<a>", "</a>"}},
        {"undefined entity", "<a>x&nope;</a>", {"<a>", "x"}},
    };
    for (const Case& c : cases) {
        test::LogCapture capture;
        Recorder recorder;
        EXPECT_FALSE(engine::SaxParser(&recorder).parse(c.xml)) << c.name;
        EXPECT_EQ(recorder.events, c.before) << c.name;
        EXPECT_TRUE(capture.contains("XML error at line 1")) << c.name;
    }
}

TEST(SaxParserTest, ErrorLineIsTheLineOfTheFault)
{
    test::LogCapture capture;
    Recorder recorder;
    EXPECT_FALSE(engine::SaxParser(&recorder).parse("<a>\n<b>\n</a>"));
    EXPECT_TRUE(capture.contains("XML error at line 3"));
}

TEST(SaxParserTest, ParseFileReadsOrFailsCleanly)
{
    test::TempDir dir;
    Recorder recorder;
    engine::SaxParser parser(&recorder);
    test::LogCapture capture;
    EXPECT_FALSE(parser.parseFile(dir.file("missing.xml")));
    EXPECT_TRUE(capture.contains("cannot read"));
    FILE* f = fopen(dir.file("ok.xml").c_str(), "w");
    fputs("<r>1</r>", f);
    fclose(f);
    EXPECT_TRUE(parser.parseFile("ok.xml"));
    // The same recorder served the failed attempt, so this also shows that a missing file forwards
    // no events.
    EXPECT_EQ(recorder.events, (Events{"<r>", "1", "</r>"}));
}

TEST(SaxParserTest, EscapedTextParsesBackToItselfOrToAReplacement)
{
    // Each byte that cannot be kept becomes one U+FFFD (EF BF BD), so the two bytes left of a
    // truncated sequence read back as two replacements.
    struct Case {
        const char* name;
        std::string text;
        std::string readBack;
    } cases[] = {
        {"markup", "a<b>&\"c'", "a<b>&\"c'"},
        {"white space", "tab\there\nline\r\nend  ", "tab\there\nline\r\nend  "},
        {"multi-byte", "\xe4\xb8\xad\xf0\x9f\x91\x97", "\xe4\xb8\xad\xf0\x9f\x91\x97"},
        {"control character", std::string("a\x01z"), "a\xef\xbf\xbdz"},
        {"nul", std::string("a\0z", 3), "a\xef\xbf\xbdz"},
        {"stray continuation byte", "a\x80z", "a\xef\xbf\xbdz"},
        {"truncated sequence", "a\xe4\xb8", "a\xef\xbf\xbd\xef\xbf\xbd"},
        {"overlong slash", "\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},
        {"surrogate", "\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"non-character U+FFFF", "\xef\xbf\xbf", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const Case& c : cases) {
        test::LogCapture capture;
        std::string escaped = engine::xmlEscape(c.text);
        Recorder recorder;
        // XML turns raw tabs and line breaks in attributes into spaces, so the white space case
        // holds only if they are escaped as character references.
        ASSERT_TRUE(engine::SaxParser(&recorder).parse("<r a=\"" + escaped + "\">" + escaped + "</r>")) << c.name;
        ASSERT_EQ(recorder.events.size(), 3u) << c.name;
        EXPECT_EQ(recorder.events[0], "<r a=" + c.readBack + ">") << c.name;
        EXPECT_EQ(recorder.events[1], c.readBack) << c.name;
        // The log line is expected exactly when the text changed.
        EXPECT_EQ(capture.contains("replaced by U+FFFD"), c.text != c.readBack) << c.name;
    }
}

}  // namespace
