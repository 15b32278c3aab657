// A SAX XML reader over expat: it forwards element starts with their
// attribute maps, element ends and text to a delegate. On a malformed
// document it has forwarded everything before the error, logs the error
// with its line, and answers false.
#pragma once

#include <map>
#include <string>

namespace engine {

class SaxDelegate {
public:
    virtual ~SaxDelegate() = default;
    virtual void startElement(const std::string& name, const std::map<std::string, std::string>& attributes) = 0;
    virtual void endElement(const std::string& name) = 0;
    virtual void textHandler(const std::string& text) = 0;
};

class SaxParser {
public:
    explicit SaxParser(SaxDelegate* delegate) : delegate_(delegate) {}
    bool parse(const std::string& xml);
    // false when the file cannot be read or does not parse.
    bool parseFile(const std::string& path);

private:
    SaxDelegate* delegate_;
};

}  // namespace engine
