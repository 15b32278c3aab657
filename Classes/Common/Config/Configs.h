// Configs is the base of the tables read from XML files at start-up: it owns
// the SAX adapter and a table of entries by numeric id, and leaves to its
// subclasses what each element means (addElementBegin / addElementEnd).
#pragma once

#include <map>
#include <memory>

#include "Common/Config/Config.h"
#include "Common/Config/ConfigHelper.h"

class Configs {
public:
    Configs();
    virtual ~Configs();
    Configs(const Configs&) = delete;
    Configs& operator=(const Configs&) = delete;

    // Clears the table, then reads `file` from the packaged files. True when
    // the file was read.
    virtual bool initialize(const char* file);
    // Deletes every entry.
    virtual void finalize();
    // The entry of the id, null when absent.
    virtual Config* get(int id);

    // One element of the file, with its attributes; see ConfigHelper.
    virtual bool addElementBegin(const char* name, const AttributeMap& attributes) = 0;
    virtual bool addElementEnd(const char* name) = 0;

    // The attribute's value, "" when the element has no such attribute.
    static std::string valueForKey(const char* name, const AttributeMap& attributes);

protected:
    ConfigHelper helper_;
    std::map<int, std::unique_ptr<Config>> entries_;
};
