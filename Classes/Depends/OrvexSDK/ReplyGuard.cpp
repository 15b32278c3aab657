/*
 * Runs expat over a reply body with handlers that only count or refuse, and turns the outcome into
 * a Verdict. ReplyGuard::check makes one Check for each body, and run feeds that body to the
 * parser in a single final call. The handlers find their Check through expat's user data and write
 * into the verdict that run returns.
 */
#include "Depends/OrvexSDK/ReplyGuard.h"

#include <expat.h>

#include <climits>
#include <cstdio>

namespace {

// One check: expat's handlers count the shape and stop the parse at the
// first thing the parser must not be given.
class Check {
public:
    Check() : parser_(XML_ParserCreate(nullptr))
    {
        if (!parser_) return;
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &Check::onStart, &Check::onEnd);
        // A document type could declare entities and defaults the parser
        // knows nothing of; an instruction is read by the parser only up to
        // its first '>', so markup inside one would be read as markup.
        XML_SetStartDoctypeDeclHandler(parser_, &Check::onDoctype);
        XML_SetProcessingInstructionHandler(parser_, &Check::onInstruction);
    }
    ~Check()
    {
        if (parser_) XML_ParserFree(parser_);
    }
    // A copy would free the same parser twice, and the parser's user data would still point at the
    // first object.
    Check(const Check&) = delete;
    Check& operator=(const Check&) = delete;

    ReplyGuard::Verdict run(const std::string& body)
    {
        if (!parser_) {
            verdict_.refusal = "no memory to check it";
        } else if (body.size() > static_cast<size_t>(INT_MAX)) {
            // XML_Parse takes the length as an int, so a longer body must be turned away before
            // the cast.
            verdict_.refusal = "too long";
        } else if (XML_Parse(parser_, body.data(), static_cast<int>(body.size()), XML_TRUE) != XML_STATUS_OK &&
                   verdict_.accepted()) {
            // Reached only when no handler refused. A stopped parse also makes XML_Parse fail, and
            // the accepted() test keeps the handler's reason from being overwritten by expat's own
            // error text.
            char where[64];
            std::snprintf(where, sizeof where, " at line %lu", XML_GetCurrentLineNumber(parser_));
            verdict_.refusal = std::string("not well-formed XML (") + XML_ErrorString(XML_GetErrorCode(parser_)) + ")" +
                               where;
        }
        return verdict_;
    }

private:
    static Check& of(void* data) { return *static_cast<Check*>(data); }

    void refuse(const char* why)
    {
        verdict_.refusal = why;
        // XML_FALSE makes the stop final rather than a pause that could be resumed.
        XML_StopParser(parser_, XML_FALSE);
    }

    static void XMLCALL onStart(void* data, const XML_Char*, const XML_Char** attributes)
    {
        Check& check = of(data);
        ReplyGuard::Verdict& verdict = check.verdict_;
        ++verdict.elements;
        // onEnd lowers depth_ again while the verdict keeps the maximum: <a><b/><c/></a> gives
        // depth 2 and 3 elements.
        if (++check.depth_ > verdict.depth) verdict.depth = check.depth_;
        // The array alternates names and values and ends with null, so two attributes fill entries
        // 0 to 3 and the loop stops at entry 4 with a count of 2.
        int count = 0;
        while (attributes[2 * count]) ++count;
        // The limits themselves still pass: depth 256 is accepted and 257 is refused.
        if (verdict.depth > ReplyGuard::kMaxDepth) {
            check.refuse("nested too deep");
        } else if (verdict.elements > ReplyGuard::kMaxElements) {
            check.refuse("too many elements");
        } else if (count > ReplyGuard::kMaxAttributes) {
            check.refuse("too many attributes on one element");
        }
    }

    static void XMLCALL onEnd(void* data, const XML_Char*) { --of(data).depth_; }

    static void XMLCALL onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        of(data).refuse("a document type declaration");
    }

    static void XMLCALL onInstruction(void* data, const XML_Char*, const XML_Char*)
    {
        of(data).refuse("a processing instruction");
    }

    XML_Parser parser_;
    int depth_ = 0;
    ReplyGuard::Verdict verdict_;
};

}  // namespace

ReplyGuard::Verdict ReplyGuard::check(const std::string& body)
{
    return Check().run(body);
}
