/*
 * Reduces source text to two sets, the file names found in string literals and the ids passed to
 * getString. The scan walks the text once, hands each double-quoted literal to addLiteral, and
 * gives the code that remains to addStringIds at the end. Results add up over calls, which lets
 * scanFolder feed a whole tree into one scanner.
 */
#include "SourceScanner.h"

#include <filesystem>
#include <regex>

#include "PackReader.h"

namespace packtest {

namespace {

const char* const kExtensions[] = {".png", ".jpg", ".plist", ".wav", ".mp3", ".ogg", ".xml"};

bool endsWith(const std::string& text, const std::string& tail) {
    // The size test comes first, as the unsigned subtraction would wrap for a text shorter than
    // the tail.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void SourceScanner::addLiteral(const std::string& text) {
    for (const char* ext : kExtensions)
        if (endsWith(text, ext)) fileNames_.insert(text);
}

void SourceScanner::addStringIds(const std::string& code) {
    // Only a plain decimal number as the sole argument matches; getString(id) adds nothing.
    static const std::regex call(R"(getString\s*\(\s*(\d+)\s*\))");
    for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it)
        stringIds_.insert(std::stoi((*it)[1]));
}

// One pass over the text: comments are dropped, string literals collected
// (escapes kept as written), and the code outside comments and literals is
// searched for getString calls.
void SourceScanner::scan(const std::string& code) {
    std::string plain;
    size_t i = 0;
    while (i < code.size()) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
            if (i == std::string::npos) break;
        } else if (code.compare(i, 2, "/*") == 0) {
            size_t close = code.find("*/", i + 2);
            i = close == std::string::npos ? code.size() : close + 2;
            // Keeps the code on either side of the comment from running together.
            plain += ' ';
        } else if (code[i] == '"' || code[i] == '\'') {
            char quote = code[i];
            std::string literal;
            for (++i; i < code.size() && code[i] != quote && code[i] != '\n'; ++i) {
                // Copies the backslash here and the escaped character below, so an escaped quote
                // does not end the literal.
                if (code[i] == '\\' && i + 1 < code.size()) literal += code[i++];
                literal += code[i];
            }
            ++i;
            if (quote == '"') addLiteral(literal);
            // An empty literal stands in, so that text such as "getString(97)" never reaches the
            // regex.
            plain += " \"\" ";
        } else {
            plain += code[i++];
        }
    }
    addStringIds(plain);
}

void SourceScanner::scanFolder(const std::string& folder) {
    std::error_code ec;
    // With the error code, a folder that cannot be opened ends the loop instead of throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (p.extension() != ".cpp" && p.extension() != ".h") continue;
        std::string code;
        if (readFile(p.string(), code)) scan(code);
    }
}

}  // namespace packtest
