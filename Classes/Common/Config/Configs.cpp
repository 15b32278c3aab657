/*
 * Fills the id table from one XML file: initialize hands the path to the SAX adapter, which calls
 * the subclass back for the elements while parseFile is still running.
 */
#include "Common/Config/Configs.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

Configs::Configs() : helper_(this) {}

Configs::~Configs()
{
    // The subclass part is already destroyed here, so its override of finalize cannot run.
    Configs::finalize();
}

bool Configs::initialize(const char* file)
{
    finalize();
    std::string path = FileUtils::getInstance()->fullPathForFilename(file ? file : "");
    if (path.empty()) {
        logAssert("Configs get config file failed!", __FILE__, __func__, __LINE__);
    }
    return helper_.parseFile(path);
}

void Configs::finalize()
{
    entries_.clear();
}

Config* Configs::get(int id)
{
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second.get();
}

std::string Configs::valueForKey(const char* name, const AttributeMap& attributes)
{
    auto it = attributes.find(name);
    return it == attributes.end() ? std::string() : it->second;
}
