#include "Depends/OrvexSDK/ParsedReply.h"

#include "Depends/OrvexSDK/ReplyGuard.h"

namespace {

thread_local int parsedHere = 0;

// Reply texts are read as sent, so a "hret" of " 0" is not "0". TinyXML
// keeps this setting process-wide and replies are parsed on the HTTP worker
// as well as on the GL thread, so it is set once, before the first parse,
// and left so; nothing else reads markup with TinyXML.
void keepWhitespace()
{
    static const bool kept = (TiXmlBase::SetCondenseWhiteSpace(false), true);
    (void)kept;
}

}  // namespace

void ParsedReply::read(const std::vector<char>& body)
{
    parse(std::string(body.begin(), body.end()));
}

void ParsedReply::parse(const std::string& text)
{
    ++parsedHere;
    refusal_ = ReplyGuard::check(text).refusal;
    if (!isReadable()) return;
    keepWhitespace();
    document_.Parse(text.c_str());
}

TiXmlElement* ParsedReply::root()
{
    return document_.Error() ? nullptr : document_.FirstChildElement();
}

int ParsedReply::parsedOnThisThread()
{
    return parsedHere;
}
