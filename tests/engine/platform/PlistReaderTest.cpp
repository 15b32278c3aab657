// The fast property-list reader against expat: what it accepts must read
// into expat's tree, what expat refuses it must decline, and what it
// declines must still read through expat.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/PropertyList.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlistReaderCheck.h"

using namespace engine;

namespace {

const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// The external id matters to the entity cases: with it, a name such as nbsp may be declared
// elsewhere, so expat skips the reference and goes on, while the same reference in a document
// without a document type is an error.
const char* const kDocumentType =
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// A document as the game writes them, around the given root content.
std::string plist(const std::string& body)
{
    return std::string(kDeclaration) + kDocumentType + "<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// Reads from the source folder the environment names, or from the current folder when it names
// none. A file that cannot be opened gives an empty string and no error, so the callers have to
// notice: an empty document fails the fastAccepted check, and the truncation test checks the size.
// Binary mode keeps the line ends as they are.
std::string packagedFile(const char* name)
{
    const char* source = std::getenv("TOVA_SOURCE");
    std::ifstream in(std::string(source ? source : ".") + "/Resources/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Opens and closes the same number of arrays, so the document is well-formed at any depth. With
// 300 levels, a difference between the two readings can only come from how each handles depth.
std::string nestedArrays(int depth)
{
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return xml;
}

// A root element with this many distinct attributes.
std::string manyAttributes(int count)
{
    // The names a0, a1 and so on differ because a repeated attribute is malformed, and the tag has
    // no other attribute, so count is the exact total. The fast reader must take 32 of them and
    // leave 33 to expat; a change of its limit has to change both tests.
    std::string tag = "<plist";
    for (int i = 0; i < count; ++i) tag += " a" + std::to_string(i) + "='v'";
    return tag + "><dict><key>k</key><string>v</string></dict></plist>";
}

struct Case {
    const char* name;
    std::string xml;
};

class PlistReaderTest : public ::testing::Test {
protected:
    // Nothing here drains the pool earlier, so what the readings leave in it piles up over a whole
    // loop of documents and goes only after the test; a test body can use a dictionary it read
    // without retaining it.
    void TearDown() override { AutoreleasePool::instance().drain(); }

    // Reads the document both ways; answers the readings after checking
    // that the two agree.
    test::PlistReadings agree(const std::string& xml, const std::string& what)
    {
        test::LogCapture quiet;  // expat's error lines
        test::PlistReadings readings = test::readBothWays(xml);
        // An EXPECT and not an ASSERT, so one disagreement does not hide the rows after it and the
        // readings still reach the caller. The mismatch is also empty when the fast reader
        // declines, which is why the callers check acceptance separately.
        EXPECT_EQ(readings.mismatch, "") << what;
        return readings;
    }
};

// Every construct the game's files may hold: the reader takes them all
// itself, into expat's tree and notes.
TEST_F(PlistReaderTest, ReadsEveryConstructAsExpatDoes)
{
    const std::string kv = "<dict><key>k</key><string>v</string></dict>";
    // What counts here is well-formed XML, not a sensible property list: a value without a key, a
    // second root and no root object must all be taken by the fast reader, with expat's result.
    // Some rows sit on limits: 10FFFF in hex and 1114111 in decimal are the same last code point.
    // Raw line ends are normalised, so a CR LF b CR c LF CR LF becomes a LF b LF c LF LF, while
    // the reference x000d keeps its CR.
    const Case cases[] = {
        {"the game's own form", plist("<dict>\n\t<key>a</key>\n\t<string>1</string>\n</dict>")},
        {"no declaration or document type", "<plist version=\"1.0\">" + kv + "</plist>"},
        {"declaration in single quotes, lower-case encoding",
         "<?xml\tversion='1.0' encoding='utf-8' ?>\n<plist>" + kv + "</plist>"},
        {"declaration without encoding", "<?xml version=\"1.0\"?><plist>" + kv + "</plist>"},
        {"byte order mark", "\xEF\xBB\xBF" + plist(kv)},
        {"system document type", "<!DOCTYPE plist SYSTEM 'a<&%[\xC3\xA9\"'><plist>" + kv + "</plist>"},
        {"bare document type", "<!DOCTYPE plist ><plist>" + kv + "</plist>"},
        {"root without the plist element", kv},
        {"every scalar",
         plist("<array><string>s</string><integer>42</integer><real>2.5</real><true/><false/>"
               "<date>2024-01-02T03:04:05Z</date><data>AAEC</data><string/><integer>  7 </integer></array>")},
        {"empty forms", plist("<dict><key>d</key><dict/><key>a</key><array/><key>o</key><dict></dict>"
                              "<key>s</key><string></string><key/><string>empty key</string></dict>")},
        {"the last code point by reference", plist("<array><string>&#x10FFFF;&#1114111;</string></array>")},
        {"hex digits at both ends of the letters",
         plist("<array><string>&#xa0;&#xA0;&#xff;&#xFF;&#x4e2D;</string></array>")},
        {"a document type with space before its end", "<!DOCTYPE plist SYSTEM \"x\" ><plist><dict/></plist>"},
        {"entities and character references",
         plist("<dict><key>Tom &amp; &#74;erry &lt;3</key><string>&quot;&apos;&gt; &#x4e2d;&#20013; "
               "&#x1F600;&#128512; &#0000065; &#x000d;&#9;&#10;</string></dict>")},
        {"brackets in text", plist("<array><string>a]b]]c]</string><string>]]</string></array>")},
        {"CDATA", plist("<array><string><![CDATA[<raw> & ]] ]>]]></string><string>a<![CDATA[]]>b</string></array>")},
        {"comments and processing instructions everywhere",
         "<?xml version=\"1.0\"?><!-- before --><?app one?>" + std::string(kDocumentType) +
             "<!----><plist><dict><!-- inside --><key>k<!-- in a key -->ey</key><?app two ?>"
             "<string>v<?app?>w</string></dict></plist><!-- after --><?app three?>\n"},
        {"processing instructions named almost like xml",
         plist("<array><?x?><?xm?><?xmz a?><?xal?><?aml?><?aal?><?Xm-l?><string>v</string></array>")},
        {"line ends", plist("<array><string>a\r\nb\rc\n\r\n</string><string><![CDATA[x\r\ny\rz]]></string></array>")},
        {"UTF-8 of every length", plist("<array><string>\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80 \xEF\xBF\xBD "
                                        "\xF4\x8F\xBF\xBF \xED\x9F\xBF \xEE\x80\x80 \x7F</string></array>")},
        {"attributes", "<plist version = '1.0' a=\"&amp;'&#60;\" b='\"' c=\"\xC3\xA9\t\n\"><dict id='x'/></plist>"},
        {"the same attribute on nested elements", "<plist version='1.0'><dict version='2'><key a='1'>k</key>"
                                                  "<string a='2'>v</string></dict></plist>"},
        {"references in an attribute of a scalar",
         plist("<dict><key>k</key><string a='&amp;&#65;'>v</string></dict>")},
        {"as many attributes as the reader follows", manyAttributes(32)},
        {"whitespace in tags", "<plist\n><dict\t><key >k</key\n><string>v</string ></dict></plist  >"},
        {"names with digits, dots, dashes, underscores", plist("<dict><_x-1.y>t</_x-1.y><key>k</key><true/></dict>")},
        {"unknown elements", plist("<dict><key>k</key><unknown>u</unknown><string>v</string><x/></dict>")},
        {"a value without a key", plist("<dict><string>no key</string><key>k</key><string>v</string></dict>")},
        {"a repeated key", plist("<dict><key>k</key><string>1</string><key>j</key><string>2</string>"
                                 "<key>k</key><string>3</string></dict>")},
        {"a key in an array", plist("<array><key>stray</key><string>1</string></array>")},
        {"a second root", plist("<dict/><array><string>x</string></array>")},
        {"a value outside any container", plist("<string>alone</string>")},
        {"no root object", plist("")},
        {"an element inside a scalar", plist("<array><string>a<b c='&amp;&#65;'/>c</string><key>k<dict/>x</key></array>")},
        {"too deep", plist(nestedArrays(300))},
        {"the packaged tasks", packagedFile("defaulttasks.plist")},
        {"the packaged catalogue", packagedFile("defaultclothes.plist")},
    };
    for (const Case& c : cases) {
        test::PlistReadings readings = agree(c.xml, c.name);
        // Agreement alone would also pass if the reader declined everything and left it to expat;
        // this check proves it did the work itself.
        EXPECT_TRUE(readings.fastAccepted) << c.name;
    }
}

// Documents expat accepts in ways the reader does not follow: it declines
// them, and reading them still gives expat's tree.
TEST_F(PlistReaderTest, LeavesWhatItDoesNotFollowToExpat)
{
    // Each row is well-formed and maps k to v, so the same check of the value fits them all. In
    // the row with nbsp expat skips the undeclared entity, which leaves just v; in the row with an
    // internal declaration it puts in the entity's text, again v.
    const Case cases[] = {
        {"another encoding declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><dict><key>k</key>"
                                      "<string>v</string></dict></plist>"},
        {"a standalone declaration", "<?xml version=\"1.0\" standalone=\"yes\"?><plist><dict><key>k</key>"
                                     "<string>v</string></dict></plist>"},
        {"an entity declared inside", "<!DOCTYPE plist [<!ENTITY v \"v\">]><plist><dict><key>k</key>"
                                      "<string>&v;</string></dict></plist>"},
        {"an unknown entity the document type may declare",
         plist("<dict><key>k</key><string>v&nbsp;</string></dict>")},
        {"a name outside ASCII", "<plist><dict><key>k</key><string>v</string><caf\xC3\xA9/></dict></plist>"},
        {"more attributes than the reader follows", manyAttributes(33)},
        {"a name with a colon", "<plist><dict><key>k</key><string>v</string><a:b/></dict></plist>"},
        {"a processing instruction named like the declaration",
         "<plist><dict><key>k</key><string>v</string></dict><?xml-stylesheet href='a'?></plist>"},
    };
    for (const Case& c : cases) {
        test::PlistReadings readings = agree(c.xml, c.name);
        EXPECT_FALSE(readings.fastAccepted) << c.name;
        EXPECT_TRUE(readings.expatAccepted) << c.name;
        test::LogCapture quiet;
        // This takes the route a caller takes, where readData has to turn to expat by itself. The
        // cast gives null both for a failed read and for a root that is not a dictionary, and the
        // ASSERT stops there because the next line follows the pointer.
        auto* read = dynamic_cast<Dictionary*>(PropertyList::readData(c.xml));
        ASSERT_NE(read, nullptr) << c.name;
        EXPECT_EQ(read->valueForKey("k")->getString(), "v") << c.name;
    }
}

// Every kind of malformation: the reader declines, expat refuses, and the
// read fails with expat's line and message.
TEST_F(PlistReaderTest, RefusesWhatExpatRefuses)
{
    // Many rows stand one step beyond a form the first test accepts. F4 8F BF BF is the last code
    // point and F4 90 80 80 the one after it; ED 9F BF comes just before the surrogates and ED A0
    // 80 is the first of them. The two references past 2^32 are 4294967296 + 65, in decimal and in
    // hex: a 32-bit sum would wrap to 65 and read as A, so the value has to be bounded before it
    // wraps. C0 AF and E0 80 AF are longer spellings of a slash, which UTF-8 forbids.
    const Case cases[] = {
        {"mismatched tags", plist("<dict><key>k</key><string>v</key></dict>")},
        {"an end tag never opened", plist("<dict></dict></array>")},
        {"an element left open", plist("<dict><key>k</key>")},
        {"a stray ampersand", plist("<array><string>Tom & Jerry</string></array>")},
        {"an unknown entity", "<plist><array><string>&nbsp;</string></array></plist>"},
        {"an unterminated reference", plist("<array><string>&amp</string></array>")},
        {"character reference 0", plist("<array><string>&#0;</string></array>")},
        {"a control character by reference", plist("<array><string>&#x1;</string></array>")},
        {"a surrogate by reference", plist("<array><string>&#xD800;</string></array>")},
        {"a non-character by reference", plist("<array><string>&#xFFFE;</string></array>")},
        {"a reference beyond Unicode", plist("<array><string>&#x110000;</string></array>")},
        {"a reference far beyond Unicode", plist("<array><string>&#99999999999999999999;</string></array>")},
        {"a reference 2^32 past A", plist("<array><string>&#4294967361;</string></array>")},
        {"a hex reference 2^32 past A", plist("<array><string>&#x100000041;</string></array>")},
        {"an upper-case hex mark", plist("<array><string>&#X41;</string></array>")},
        {"a reference without digits", plist("<array><string>&#x;</string></array>")},
        {"a stray continuation byte", plist("<array><string>a\x80</string></array>")},
        {"an overlong form", plist("<array><string>\xC0\xAF</string></array>")},
        {"an overlong three-byte form", plist("<array><string>\xE0\x80\xAF</string></array>")},
        {"an encoded surrogate", plist("<array><string>\xED\xA0\x80</string></array>")},
        {"an encoded non-character", plist("<array><string>\xEF\xBF\xBF</string></array>")},
        {"a code point beyond Unicode", plist("<array><string>\xF4\x90\x80\x80</string></array>")},
        {"a cut sequence", plist("<array><string>\xE4\xB8</string></array>")},
        {"a bad byte in a comment", plist("<array><!-- \xFF --></array>")},
        {"a bad byte in an attribute", "<plist a=\"\xFE\"><dict/></plist>"},
        {"a control character", plist("<array><string>a\x01</string></array>")},
        {"a control character in a comment", plist("<array><!-- \x01 --></array>")},
        {"a control character in CDATA", plist("<array><string><![CDATA[\x1F]]></string></array>")},
        {"a control character in an attribute", "<plist a=\"\x02\"><dict/></plist>"},
        {"a control character in a processing instruction", plist("<array><?app \x03?></array>")},
        {"a NUL", plist(std::string("<array><string>a\0b</string></array>", 32))},
        {"a form feed between elements", plist("<array>\f</array>")},
        {"]]> in text", plist("<array><string>a]]>b</string></array>")},
        {"]]> after a bracket", plist("<array><string>]]]></string></array>")},
        {"text after the root", plist("<dict/>") + "junk"},
        {"a second document element", plist("<dict/>") + "<plist/>"},
        {"text before the root", "x<plist><dict/></plist>"},
        {"no root element", std::string(kDeclaration) + kDocumentType},
        {"empty", ""},
        {"only whitespace", " \n"},
        {"< in an attribute", "<plist a=\"<\"><dict/></plist>"},
        {"& in an attribute", "<plist a=\"&\"><dict/></plist>"},
        {"a repeated attribute", "<plist version=\"1.0\" version=\"1.0\"><dict/></plist>"},
        {"an unquoted attribute", "<plist version=1.0><dict/></plist>"},
        {"an attribute without a value", "<plist version><dict/></plist>"},
        {"an attribute value without its equals sign", "<plist a\"1\"><dict/></plist>"},
        {"an attribute value between letters", "<plist a=xvx><dict/></plist>"},
        {"attributes not apart", "<plist a=\"1\"b=\"2\"><dict/></plist>"},
        {"an unterminated attribute", "<plist a=\"1><dict/></plist>"},
        {"-- in a comment", plist("<array><!-- a -- b --></array>")},
        {"a comment ending in ---", plist("<array><!-- a ---></array>")},
        {"an unterminated comment", plist("<array><!-- a </array>")},
        {"an unterminated CDATA section", plist("<array><string><![CDATA[a</string></array>")},
        {"an unterminated processing instruction", plist("<array><?app </array>")},
        {"a processing instruction named xml", plist("<array><?xml version=\"1.0\"?></array>")},
        {"a processing instruction named xml in mixed case", plist("<array><?XmL a?></array>")},
        {"a processing instruction without a target", plist("<array><? app?></array>")},
        {"an empty processing instruction", plist("<array><?></array>")},
        {"a declaration after a comment", "<!-- x --><?xml version=\"1.0\"?><plist><dict/></plist>"},
        {"space before the declaration", " <?xml version=\"1.0\"?><plist><dict/></plist>"},
        {"a declaration without a version", "<?xml encoding=\"UTF-8\"?><plist><dict/></plist>"},
        // Declarations broken just before the root, so that a reader that
        // took them would go straight on to it.
        {"a declaration of another version cut off", "<?xml version=\"1.1\"<plist><dict/></plist>"},
        {"a declaration's encoding without its value", "<?xml version=\"1.0\" encoding<plist><dict/></plist>"},
        {"a declaration's encoding of another length cut off",
         "<?xml version=\"1.0\" encoding=\"UTF-16\"<plist><dict/></plist>"},
        {"a declaration's encoding of another name cut off",
         "<?xml version=\"1.0\" encoding=\"UTF-9\"<plist><dict/></plist>"},
        {"a byte order mark after space", " \xEF\xBB\xBF<plist><dict/></plist>"},
        {"two document types", std::string(kDocumentType) + kDocumentType + "<plist><dict/></plist>"},
        {"a document type after the root", "<plist><dict/></plist>" + std::string(kDocumentType)},
        {"a public document type without its system id", "<!DOCTYPE plist PUBLIC \"x\"><plist><dict/></plist>"},
        {"a document type without a name", "<!DOCTYPE <plist><dict/></plist>"},
        {"a document type run into the root", "<!DOCTYPE<plist><dict/></plist>"},
        {"a system id keyword run into the root", "<!DOCTYPE plist SYSTEM<plist><dict/></plist>"},
        {"a system id between letters", "<!DOCTYPE plist SYSTEM xax><plist><dict/></plist>"},
        {"a bad public id before the root", "<!DOCTYPE plist PUBLIC \"a{b\" <plist><dict/></plist>"},
        {"a processing instruction named like the declaration run into the root", "<?XML<plist><dict/></plist>"},
        {"a broken comment after the root", "<plist><dict/></plist><!-- a -- b -->"},
        {"an unterminated comment after the root", "<plist><dict/></plist><!-- a"},
        {"an unterminated processing instruction after the root", "<plist><dict/></plist><?app "},
        {"a processing instruction named xml after the root", "<plist><dict/></plist><?xml a?>"},
        {"a letter in a decimal reference", plist("<array><string>&#6a;</string></array>")},
        {"a sign in a decimal reference", plist("<array><string>&#6@;</string></array>")},
        {"a public document type cut off before the root", "<!DOCTYPE plist PUBLIC \"x\"<plist><dict/></plist>"},
        {"a public document type without an id", "<!DOCTYPE plist PUBLIC <plist><dict/></plist>"},
        {"a system document type without its id", "<!DOCTYPE plist SYSTEM <plist><dict/></plist>"},
        {"a system document type ended without its id", "<!DOCTYPE plist SYSTEM ><plist><dict/></plist>"},
        {"a public document type ended without its system id", "<!DOCTYPE plist PUBLIC \"x\" ><plist><dict/></plist>"},
        {"a system id run into its keyword", "<!DOCTYPE plist SYSTEM\"x\"><plist><dict/></plist>"},
        {"a document type cut off after its system id", "<!DOCTYPE plist SYSTEM \"x\"<plist><dict/></plist>"},
        {"a bad character in a public id", "<!DOCTYPE plist PUBLIC \"a{b\" \"x\"><plist><dict/></plist>"},
        {"a tab in a public id", "<!DOCTYPE plist PUBLIC \"a\tb\" \"x\"><plist><dict/></plist>"},
        {"a document type run into its name", "<!DOCTYPEplist><plist><dict/></plist>"},
        {"a malformed internal subset", "<!DOCTYPE plist [ junk ]><plist><dict/></plist>"},
        {"a space inside an end tag", plist("<dict></ dict>")},
        {"a tag cut short", plist("<dict><key>k</key><string>v</string></dict") },
        {"a bare <", plist("<array>a < b</array>")},
        {"a CDATA section outside the root", "<![CDATA[x]]><plist><dict/></plist>"},
        {"a tag opening with <!", plist("<array><!x></array>")},
    };
    for (const Case& c : cases) {
        test::PlistReadings readings = agree(c.xml, c.name);
        EXPECT_FALSE(readings.fastAccepted) << c.name;
        // This proves the row is really malformed. Without it, a row that expat accepts and the
        // reader merely declines would pass unnoticed.
        EXPECT_FALSE(readings.expatAccepted) << c.name;
    }
    test::LogCapture capture;
    EXPECT_EQ(PropertyList::readData(plist("<dict>\n<key>k</key>\n<string>v</key>\n</dict>")), nullptr);
    EXPECT_TRUE(capture.contains("SaxParser: XML error at line 6: mismatched tag"));
    EXPECT_TRUE(capture.contains("PropertyList: the document does not parse"));
}

// A saved or packaged file cut off anywhere, or with any byte broken, reads
// as expat reads it: refused unless what is left is still whole.
TEST_F(PlistReaderTest, TruncatedAndCorruptFilesReadAsExpatReadsThem)
{
    const std::string file = packagedFile("defaulttasks.plist");
    // packagedFile answers an empty string for a missing file, and then the loops would have
    // nothing to test. The size also keeps file.size() - 24 below from wrapping around zero.
    ASSERT_GT(file.size(), 10000u);
    size_t declined = 0;
    // The step grows with the length: each length up to 64 is tried, then 64 is followed by 66 and
    // 128 by 131. The start of the file is covered byte by byte and the rest is sampled.
    for (size_t length = 0; length < file.size(); length += 1 + length / 64) {
        test::PlistReadings readings = agree(file.substr(0, length), "cut at " + std::to_string(length));
        if (!readings.expatAccepted) ++declined;
    }
    // Guards the loop itself: if no cut had made expat refuse, the loop would have shown nothing
    // about broken files.
    EXPECT_GT(declined, 0u);
    // Cut anywhere in its last tags, or in a comment and an instruction
    // after them.
    const std::string ending = file + "<!-- end --><?app done?>";
    // Here each length is tried, from 24 bytes before the file's end up to one short of the whole,
    // because the growing step above would jump over most of them. Some cuts leave a whole
    // document, such as the one between the comment and the instruction, so only agreement is
    // checked and not refusal.
    for (size_t length = file.size() - 24; length < ending.size(); ++length) {
        agree(ending.substr(0, length), "cut at " + std::to_string(length) + " of the ending");
    }
    // Whole but for its last line end, it is still the same document.
    EXPECT_TRUE(agree(file.substr(0, file.size() - 1), "without its last line end").fastAccepted);
    // These are bytes a parser treats specially: the marks of tags, references and section ends,
    // control characters XML forbids, a carriage return that is normalised, and three bytes that
    // break UTF-8 among ASCII. 80 is a continuation with no start, C3 starts a pair that an ASCII
    // byte cannot finish, and FF never occurs.
    const char broken[] = {'<', '>', '&', ']', '\0', '\x01', '\r', '"', '/', '\x80', '\xC3', '\xFF'};
    // The growing step is coarser here, as each position costs twelve comparisons: the first
    // sixteen positions are all tried, then 16 is followed by 18 and 32 by 35.
    for (size_t at = 0; at < file.size(); at += 1 + at / 16) {
        for (char byte : broken) {
            // A fresh copy for each byte keeps the damage to a single place. The new byte can be
            // harmless, as a quote inside text is, or equal to the old one, so the result is
            // compared and not required to be a refusal.
            std::string corrupt = file;
            corrupt[at] = byte;
            // The cast to unsigned char makes the message give 128 for the byte 80 where char is
            // signed, and not -128.
            agree(corrupt, "byte " + std::to_string(at) + " set to " + std::to_string(static_cast<unsigned char>(byte)));
        }
    }
}

// What the reader accepts it reads itself, its notes logged as expat's
// would be; the read gives the tree.
TEST_F(PlistReaderTest, ReadDataLogsTheReadersNotes)
{
    test::LogCapture capture;
    // The string before the key is dropped with a note, and the unknown element between k and its
    // value is skipped without using up the key, so the tree has k alone.
    auto* read = dynamic_cast<Dictionary*>(
        PropertyList::readData(plist("<dict><string>no key</string><key>k</key><what/><string>v</string></dict>")));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->keys(), std::vector<std::string>{"k"});
    EXPECT_EQ(capture.count("PropertyList: dictionary value without a key ignored"), 1u);
    EXPECT_EQ(capture.count("PropertyList: unknown element <what> skipped"), 1u);

    // Declined late, the document is read again by expat: its notes once.
    capture.clear();
    // The value without a key comes before a:b, so the reader has already met it when the colon
    // makes it decline. Its note must be dropped then, or the line would be logged once for the
    // reader and once for expat.
    ASSERT_NE(PropertyList::readData(plist("<dict><string>no key</string><a:b/><key>k</key><true/></dict>")), nullptr);
    EXPECT_EQ(capture.count("PropertyList: dictionary value without a key ignored"), 1u);
}

}  // namespace
