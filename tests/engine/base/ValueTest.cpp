// Value objects: text conversions, arrays, dictionaries, deep copy and
// deep equality.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/base/ValueUtils.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

String* str(const char* text) { return String::create(text); }

Array* arr(std::initializer_list<Ref*> items)
{
    Array* a = Array::create();
    // Items go in by way of addObject, so a null in the list would be left out with a log line and
    // would not take a place.
    for (Ref* item : items) a->addObject(item);
    return a;
}

Dictionary* dict(std::initializer_list<std::pair<const char*, Ref*>> entries)
{
    Dictionary* d = Dictionary::create();
    // setObject takes the value first and the key second, the reverse of the pairs in the list.
    for (const auto& [key, value] : entries) d->setObject(value, key);
    return d;
}

std::string textAt(const Array* a, unsigned int i)
{
    // Both a missing index and an object of another kind end as a null pointer after the cast, so
    // a wrong index shows up as a failed comparison and not as a crash.
    auto* s = dynamic_cast<String*>(a->objectAtIndex(i));
    return s ? s->getString() : "<none>";
}

class ValueTest : public ::testing::Test {
protected:
    // Drains the pool after each test, so that objects autoreleased by one test do not live on
    // into the next.
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

TEST_F(ValueTest, TextConvertsLikeTheCLibrary)
{
    // The truth value does not follow the number: "-7" and "  8" have non-zero integers yet read
    // as false, while "true" and "YES" read as true with the number 0. Numbers stop at the first
    // character that does not fit, so "12abc" gives 12.
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
        bool asBool;
    } cases[] = {
        {"42", 42, 42.0, true},     {"-7", -7, -7.0, false},   {"3.75", 3, 3.75, true},
        {"0", 0, 0.0, false},       {"", 0, 0.0, false},       {"abc", 0, 0.0, false},
        {"12abc", 12, 12.0, true},  {"true", 0, 0.0, true},    {"YES", 0, 0.0, true},
        {"false", 0, 0.0, false},   {"  8", 8, 8.0, false},
    };
    for (const Case& c : cases) {
        String* s = str(c.text);
        EXPECT_EQ(s->intValue(), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(s->doubleValue(), c.asDouble) << c.text;
        EXPECT_FLOAT_EQ(s->floatValue(), static_cast<float>(c.asDouble)) << c.text;
        EXPECT_EQ(s->boolValue(), c.asBool) << c.text;
    }
    EXPECT_EQ(String::createWithFormat("task%02d", 7)->getString(), "task07");
    EXPECT_TRUE(str("a")->isEqual(str("a")));
    // The kind counts before the content: a text is not equal to an integer, even when it spells
    // the same number.
    EXPECT_FALSE(str("1")->isEqual(Integer::create(1)));
}

TEST_F(ValueTest, DictionaryKeepsTheOrderOfFirstSetting)
{
    Dictionary* d = dict({{"zeta", str("1")}, {"alpha", str("2")}, {"mid", str("3")}});
    // Setting a key that is already there changes the value and keeps the key's place, so "zeta"
    // stays first.
    d->setObject(str("replaced"), "zeta");
    EXPECT_EQ(d->keys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(d->valueForKey("zeta")->getString(), "replaced");
    // Taking out the middle key moves "mid" from place 2 to place 1. Any place remembered for a
    // later key has to move along with it.
    d->removeObjectForKey("alpha");
    EXPECT_FALSE(d->hasKey("alpha"));
    EXPECT_EQ(d->valueForKey("mid")->getString(), "3");  // found at its new place
    // A removed key has lost its old place, so "alpha" comes back at the end, while "mid" on the
    // next line is replaced where it now stands.
    d->setObject(str("back"), "alpha");
    d->setObject(str("mid again"), "mid");
    EXPECT_EQ(d->keys(), (std::vector<std::string>{"zeta", "mid", "alpha"}));
    Array* keys = d->allKeys();
    ASSERT_EQ(keys->count(), 3u);
    EXPECT_EQ(textAt(keys, 0), "zeta");
    EXPECT_EQ(textAt(keys, 2), "alpha");
    EXPECT_EQ(d->valueForKey("mid")->getString(), "mid again");
    EXPECT_EQ(d->valueForKey("alpha")->getString(), "back");
}

// Small dictionaries are scanned and large ones indexed: sizes on both
// sides of the change, and dictionaries that cross it while growing or
// shrinking, keep order and find every key.
TEST_F(ValueTest, DictionaryFindsEveryKeyAtAnySize)
{
    // With size 2 the steps below leave k1, n0, n1, n2: k1 is overwritten, k0 is removed and three
    // new keys follow.
    for (int size : {2, 11, 12, 13, 40, 300}) {
        SCOPED_TRACE(size);
        Dictionary* d = Dictionary::create();
        std::vector<std::string> expected;
        for (int i = 0; i < size; ++i) {
            d->setObject(str(std::to_string(i).c_str()), "k" + std::to_string(i));
            expected.push_back("k" + std::to_string(i));
        }
        d->setObject(str("last"), "k" + std::to_string(size - 1));
        // Removing the very first key shifts every other entry by one place, which is the hardest
        // case for an index that stores places.
        d->removeObjectForKey("k0");
        expected.erase(expected.begin());
        for (int i = 0; i < 3; ++i) {
            d->setObject(str("new"), "n" + std::to_string(i));
            expected.push_back("n" + std::to_string(i));
        }
        EXPECT_EQ(d->keys(), expected);
        EXPECT_FALSE(d->hasKey("k0"));
        EXPECT_EQ(d->valueForKey("k" + std::to_string(size - 1))->getString(), "last");
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(d->hasKey(expected[i])) << expected[i];
        EXPECT_EQ(d->valueForKey("n2")->getString(), "new");
        // Empties the dictionary one key at a time from the front, so the shrinking passes through
        // every size down to zero.
        for (const std::string& key : expected) d->removeObjectForKey(key);
        EXPECT_EQ(d->count(), 0u);
        // "k1" was a key before the emptying, so a leftover index entry for it would give a wrong
        // place here.
        d->setObject(str("again"), "k1");
        EXPECT_EQ(d->valueForKey("k1")->getString(), "again");
    }
}

TEST_F(ValueTest, DictionaryMissingOrNonTextValueReadsAsEmptyText)
{
    Dictionary* d = dict({{"count", Integer::create(3)}});
    EXPECT_EQ(d->objectForKey("nothing"), nullptr);
    // A missing key gives an empty text object and not null, which is what lets callers chain
    // getString or intValue without a check. objectForKey is the call that tells a missing key by
    // null.
    EXPECT_EQ(d->valueForKey("nothing")->getString(), "");
    EXPECT_EQ(d->valueForKey("count")->getString(), "");
    EXPECT_EQ(d->valueForKey("nothing")->intValue(), 0);
    EXPECT_TRUE(d->hasKey("count"));
    EXPECT_FALSE(d->hasKey("nothing"));
}

TEST_F(ValueTest, ContainersOwnTheirObjects)
{
    // Made with new and not autoreleased, so the test holds one reference itself. The array and
    // the dictionary add one each, which makes three.
    String* s = new String("kept");
    Array* a = Array::create();
    Dictionary* d = Dictionary::create();
    a->addObject(s);
    d->setObject(s, "k");
    EXPECT_EQ(s->retainCount(), 3u);
    d->setObject(s, "k");  // same object again: still one reference for the key
    EXPECT_EQ(s->retainCount(), 3u);
    a->removeAllObjects();
    d->removeAllObjects();
    EXPECT_EQ(s->retainCount(), 1u);
    // Gives back the test's own reference; draining the pool would not do it.
    s->release();
}

TEST_F(ValueTest, ArrayOperationsOutOfRangeAreIgnoredWithALogLine)
{
    test::LogCapture capture;
    Array* a = arr({str("a"), str("b"), str("c")});
    a->removeObjectAtIndex(9);
    a->removeObjectAtIndex(3);  // one past the end
    a->replaceObjectAtIndex(3, str("x"));
    a->exchangeObjectAtIndex(0, 5);
    a->exchangeObjectAtIndex(3, 0);
    a->addObject(nullptr);
    EXPECT_EQ(a->count(), 3u);
    // One line for each of the six refused calls: two removals, one replacement, two exchanges and
    // the null object.
    EXPECT_EQ(capture.count("Array:"), 6u);
    EXPECT_EQ(a->objectAtIndex(3), nullptr);
    // Inserting is more lenient than the calls above: an index past the end appends, so 99 becomes
    // place 3.
    a->insertObject(str("end"), 99);
    EXPECT_EQ(textAt(a, 3), "end");
}

TEST_F(ValueTest, ArrayEditsInPlace)
{
    String* b = str("b");
    // The same object stands at places 1 and 3. Removing the first occurrence leaves a, c, b,
    // which puts the remaining one at index 2.
    Array* a = arr({str("a"), b, str("c"), b});
    a->removeObject(b);  // the first occurrence only
    EXPECT_EQ(a->count(), 3u);
    EXPECT_EQ(a->indexOfObject(b), 2u);
    a->exchangeObjectAtIndex(0, 2);
    a->insertObject(str("front"), 0);
    // The exchange gave b, c, a, and the insertion made it front, b, c, a; index 3 is therefore
    // the old "a".
    a->replaceObjectAtIndex(3, str("last"));
    std::vector<std::string> texts;
    for (Ref* o : *a) texts.push_back(static_cast<String*>(o)->getString());
    EXPECT_EQ(texts, (std::vector<std::string>{"front", "b", "c", "last"}));
    EXPECT_EQ(a->indexOfObject(str("b")), UINT_MAX);  // identity, not equality
    // Adding an array to itself doubles it from 4 to 8. The source grows during the call, so the
    // loop must neither run on over the new items nor use iterators that the growth has made
    // invalid.
    a->addObjectsFromArray(a);
    EXPECT_EQ(a->count(), 8u);
    a->removeLastObject();
    // Seven items are left: the four texts and then front, b, c. Index 6 is the "c" of the second
    // half.
    EXPECT_EQ(textAt(a, 6), "c");
    // The pick is random, so only membership can be checked; an empty array has nothing to pick
    // and gives null.
    EXPECT_TRUE(a->containsObject(a->randomObject()));
    EXPECT_EQ(Array::create()->randomObject(), nullptr);
}

// A nested save-like tree: a dictionary of tasks with dialogue arrays.
Dictionary* sampleTree()
{
    // Builds a new tree on each call, so two of them can be equal by content only. It mixes
    // nesting, an empty dictionary and three kinds of number.
    return dict({
        {"task01", dict({{"state", str("1")},
                         {"dialog", arr({dict({{"name", str("Mia")}, {"content", str("Hi & <bye>")}})})},
                         {"bestMatch", Dictionary::create()}})},
        {"numbers", arr({Integer::create(5), Double::create(0.5), Bool::create(true)})},
    });
}

TEST_F(ValueTest, DeepCopyIsEqualButIndependent)
{
    // A bare Ref is not a value and cannot be copied. The test keeps its own reference so that it
    // can count the others at the end.
    Ref* plain = new Ref();
    struct Case {
        const char* name;
        std::function<Ref*()> make;
    } cases[] = {
        {"text", [] { return str("hello"); }},
        {"integer", [] { return Integer::create(-3); }},
        {"double", [] { return Double::create(2.25); }},
        {"bool", [] { return Bool::create(false); }},
        {"empty array", [] { return Array::create(); }},
        {"empty dictionary", [] { return Dictionary::create(); }},
        {"nested tree", [] { return sampleTree(); }},
        {"array holding a plain object", [plain] { return arr({str("x"), plain}); }},
    };
    for (const Case& c : cases) {
        Ref* original = c.make();
        Ref* copy = deepCopy(original);
        // A different object with equal content is required even for numbers and empty containers;
        // handing back the original would not do.
        EXPECT_NE(copy, original) << c.name;
        EXPECT_TRUE(valuesEqual(original, copy)) << c.name;
        // The copy belongs to the pool, so the caller must retain it to keep it past the next
        // drain.
        EXPECT_TRUE(AutoreleasePool::instance().contains(copy)) << c.name;
    }

    Dictionary* tree = sampleTree();
    auto* copy = static_cast<Dictionary*>(deepCopy(tree));
    auto* task = static_cast<Dictionary*>(copy->objectForKey("task01"));
    EXPECT_NE(task, tree->objectForKey("task01"));
    // Changes are made two and three levels down, because a copy of the outer dictionary alone
    // would share these inner objects and alter the original too.
    task->setObject(str("5"), "state");
    static_cast<Array*>(task->objectForKey("dialog"))->removeAllObjects();
    EXPECT_FALSE(valuesEqual(tree, copy));
    auto* originalTask = static_cast<Dictionary*>(tree->objectForKey("task01"));
    EXPECT_EQ(originalTask->valueForKey("state")->getString(), "1");
    EXPECT_EQ(static_cast<Array*>(originalTask->objectForKey("dialog"))->count(), 1u);
    // Key order needs its own check, since valuesEqual ignores the order of dictionary keys.
    EXPECT_EQ(copy->keys(), tree->keys());

    Array* holder = arr({plain});
    EXPECT_EQ(static_cast<Array*>(deepCopy(holder))->objectAtIndex(0), plain);  // shared, not copied
    EXPECT_EQ(deepCopy(nullptr), nullptr);
    // Drained by hand before the count is read: the holder, its copy and the arrays of the loop
    // each held a reference to the plain object. A count of 1 then shows that all of them were
    // given back.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(plain->retainCount(), 1u);
    plain->release();
}

TEST_F(ValueTest, EqualityComparesKindsAndContents)
{
    // Objects that are not values compare by identity.
    Ref* other = (new Ref())->autorelease();
    Ref* fresh = (new Ref())->autorelease();
    // Kinds are compared first, so Integer 1 and Double 1.0 differ. Order matters in arrays and
    // does not in dictionaries.
    struct Case {
        const char* name;
        Ref* a;
        Ref* b;
        bool equal;
    } cases[] = {
        {"same text", str("a"), str("a"), true},
        {"different text", str("a"), str("b"), false},
        {"text and integer", str("1"), Integer::create(1), false},
        {"integer and double", Integer::create(1), Double::create(1.0), false},
        {"equal integers", Integer::create(4), Integer::create(4), true},
        {"equal bools", Bool::create(true), Bool::create(true), true},
        {"different bools", Bool::create(true), Bool::create(false), false},
        {"null and text", nullptr, str(""), false},
        {"null and null", nullptr, nullptr, true},
        {"array order matters", arr({str("a"), str("b")}), arr({str("b"), str("a")}), false},
        {"array lengths", arr({str("a")}), arr({str("a"), str("a")}), false},
        {"dictionary order does not", dict({{"x", str("1")}, {"y", str("2")}}),
         dict({{"y", str("2")}, {"x", str("1")}}), true},
        {"dictionary value differs", dict({{"x", str("1")}}), dict({{"x", str("2")}}), false},
        {"dictionary keys differ", dict({{"x", str("1")}}), dict({{"z", str("1")}}), false},
        {"array and dictionary", Array::create(), Dictionary::create(), false},
        {"nested trees", sampleTree(), sampleTree(), true},
        {"plain objects by identity", other, fresh, false},
        {"same plain object", other, other, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valuesEqual(c.a, c.b), c.equal) << c.name;
        // Swapped as well, because a comparison led by its first argument could treat null,
        // another kind or a shorter array differently on the second side.
        EXPECT_EQ(valuesEqual(c.b, c.a), c.equal) << c.name << " (swapped)";
    }
}

}  // namespace
