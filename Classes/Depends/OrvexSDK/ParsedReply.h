// ParsedReply is one service reply read into a document: whether the reply
// guard let it be parsed (and why not, when it did not) and, when it did,
// the document the XML parser made of it. Parsing a large reply takes
// longer than a frame, so the service client hands one with each request
// to the HTTP worker, which reads the reply there; a body handed to a reply
// reader directly is read on the spot. It changes no game state: the reply
// readers use it on the GL thread.
#pragma once

#include <tinyxml.h>

#include <string>
#include <vector>

#include "engine/network/HttpBodyReader.h"

class ParsedReply : public engine::HttpBodyReader {
public:
    // Reads the body as text.
    void read(const std::vector<char>& body) override;
    // Checks the text with the reply guard and parses it only if the guard
    // lets it through.
    void parse(const std::string& text);

    // Whether the guard let the reply through, and why it did not.
    bool isReadable() const { return refusal_.empty(); }
    const std::string& refusal() const { return refusal_; }
    // The root element of a reply that parsed as a whole, or null.
    TiXmlElement* root();

    // How many replies the calling thread has parsed: the GL thread parses
    // none of those that come over the wire.
    static int parsedOnThisThread();

private:
    TiXmlDocument document_;
    std::string refusal_ = "not read";
};
