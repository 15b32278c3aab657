// The free text functions shared by the card, the doll and the appraisal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dressup/DescriptionLayer.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/base/AutoreleasePool.h"

using namespace engine;

namespace {

// Elements are cast without a check, so the array must hold String objects and must not be null.
std::vector<std::string> texts(Array* array)
{
    std::vector<std::string> out;
    for (Ref* element : *array) out.push_back(static_cast<String*>(element)->getString());
    return out;
}

Array* arrayOf(const std::vector<std::string>& items)
{
    Array* array = Array::create();
    for (const std::string& item : items) array->addObject(String::create(item));
    return array;
}

}  // namespace

TEST(TextFunctions, ComponentsSeparatedByStringCutsBetweenSeparators)
{
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // One separator at the very start and one at the very end add no piece, while empty pieces
    // between separators are kept. In "a,," the last comma merely ends the empty piece after the
    // first, giving two pieces; in ",," the first comma adds nothing and the second ends one empty
    // piece.
    const Case cases[] = {
        {"320,455", {"320", "455"}},
        {"a,,b", {"a", "", "b"}},
        {",a,", {"a"}},
        {"whole", {"whole"}},
        {"", {""}},
        {",,", {""}},
        {"a,b,", {"a", "b"}},
        {"a,,", {"a", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        String* text = String::create(c.text);
        EXPECT_EQ(texts(componentsSeparatedByString(text, ',')), c.pieces);
        EXPECT_EQ(text->getString(), c.text);
    }
    // A null text gives an empty array, unlike the empty text, which gives one empty piece.
    EXPECT_EQ(componentsSeparatedByString(nullptr, ',')->count(), 0u);
    // The strings and arrays made above are autoreleased, so the pool is emptied after their last
    // use.
    AutoreleasePool::instance().drain();
}

TEST(TextFunctions, ContainsStringComparesCharacters)
{
    Array* ids = arrayOf({"6103", "7100"});
    struct Case {
        const char* name;
        Array* array;
        const char* text;
        bool expected;
    };
    // A match needs the whole element: 610 is a prefix of 6103 and still counts as missing.
    const Case cases[] = {
        {"null array", nullptr, "6103", false},
        {"empty array", Array::create(), "", false},
        {"first", ids, "6103", true},
        {"last", ids, "7100", true},
        {"missing", ids, "7101", false},
        {"prefix only", ids, "610", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(containsString(c.array, String::create(c.text)), c.expected);
    }
    EXPECT_FALSE(containsString(ids, nullptr));
    AutoreleasePool::instance().drain();
}
