// Reading a "newClothes" notice in tests: the garment ids its "fileName"
// list carries, in order, with "?" for an entry that is not a text.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace test {

inline std::vector<std::string> newClothesIds(engine::Ref* notice)
{
    std::vector<std::string> ids;
    auto* dictionary = dynamic_cast<engine::Dictionary*>(notice);
    auto* list = dictionary ? dynamic_cast<engine::Array*>(dictionary->objectForKey("fileName")) : nullptr;
    if (!list) return ids;
    for (engine::Ref* entry : *list) {
        auto* text = dynamic_cast<engine::String*>(entry);
        ids.push_back(text ? text->getString() : "?");
    }
    return ids;
}

}  // namespace test
