#include "Common/Config/ConfigHelper.h"

#include "Common/Config/Configs.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

bool ConfigHelper::parseFile(const std::string& path)
{
    std::string xml;
    if (path.empty() || !FileUtils::getInstance()->getFileData(path, xml) || xml.empty()) {
        log("ConfigHelper: cannot read '%s' or it is empty.", path.c_str());
        return false;
    }
    // The reader logs a malformed document itself; what came before the
    // error has been forwarded and is kept.
    SaxParser(this).parse(xml);
    return true;
}

void ConfigHelper::startElement(const std::string& name, const AttributeMap& attributes)
{
    if (name.empty() || attributes.empty()) return;
    owner_->addElementBegin(name.c_str(), attributes);
}

void ConfigHelper::endElement(const std::string& name)
{
    owner_->addElementEnd(name.c_str());
}
