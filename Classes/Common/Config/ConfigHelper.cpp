#include "Common/Config/ConfigHelper.h"

#include "Common/Config/Configs.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

namespace {

bool isBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

bool ConfigHelper::parseFile(const std::string& path)
{
    std::string xml;
    if (path.empty() || !FileUtils::getInstance()->getFileData(path, xml) || isBlank(xml)) {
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
