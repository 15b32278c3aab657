// ConfigHelper is the SAX adapter of a configuration table: it reads one XML
// file and forwards every element that carries attributes to its owning
// Configs, in document order. Element ends always reach the owner; text is
// ignored.
#pragma once

#include <map>
#include <string>

#include "engine/platform/SaxParser.h"

class Configs;

using AttributeMap = std::map<std::string, std::string>;

class ConfigHelper : public engine::SaxDelegate {
public:
    explicit ConfigHelper(Configs* owner) : owner_(owner) {}

    // Reads the file at `path`. False when it cannot be read or is empty; a
    // document that is not well-formed is forwarded as far as it could be
    // read and still answers true.
    bool parseFile(const std::string& path);

    void startElement(const std::string& name, const AttributeMap& attributes) override;
    void endElement(const std::string& name) override;
    void textHandler(const std::string& text) override {}

private:
    Configs* owner_;
};
