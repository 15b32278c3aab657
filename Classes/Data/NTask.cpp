/*
 * Builds a record of one task from a dictionary entry and turns it back into a dictionary.
 * initWithDictionary converts the loosely typed values and passes them to initWithIndex, which
 * does the storing; revertToDictionary uses the same keys. A missing number object or title
 * becomes null, a missing container an empty one, and a missing state or rank 0.
 */
#include "Data/NTask.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/base/ValueUtils.h"

using namespace engine;

namespace {

// Plain number of a text or integer object: "3" gives 3, while null or another kind gives 0.
int intOf(Ref* object)
{
    Integer* value = getInteger(object);
    return value ? value->getValue() : 0;
}

Dictionary* dictionaryCopy(Ref* object)
{
    auto* dictionary = dynamic_cast<Dictionary*>(object);
    // The deep copy keeps later changes to the task's entry out of the record; null or another
    // kind gives an empty dictionary, so grading and bestMatch are not null after initWithIndex.
    return dictionary ? static_cast<Dictionary*>(deepCopy(dictionary)) : Dictionary::create();
}

}  // namespace

Integer* getInteger(Ref* object)
{
    if (auto* integer = dynamic_cast<Integer*>(object)) return integer;
    if (auto* text = dynamic_cast<String*>(object)) return Integer::create(text->intValue());
    return nullptr;
}

NTask* NTask::create()
{
    auto* task = new NTask();
    task->autorelease();
    return task;
}

NTask::~NTask()
{
    // Gives up the references taken in initWithIndex; another object field needs its line here
    // too.
    safeRelease(index);
    safeRelease(title);
    safeRelease(dialog);
    safeRelease(level);
    safeRelease(grading);
    safeRelease(topScore);
    safeRelease(bestMatch);
}

NTask* NTask::initWithIndex(Integer* index, String* title, Array* dialog, int state, Integer* level,
                            Dictionary* grading, Integer* topScore, int rank, Dictionary* bestMatch)
{
    safeAssign(this->index, index);
    safeAssign(this->title, title);
    // The array is new but holds the same line objects as the caller's.
    safeAssign(this->dialog, dialog ? Array::createWithArray(dialog) : Array::create());
    safeAssign(this->level, level);
    safeAssign(this->grading, dictionaryCopy(grading));
    safeAssign(this->topScore, topScore);
    safeAssign(this->bestMatch, dictionaryCopy(bestMatch));
    this->state = state;
    this->rank = rank;
    return this;
}

NTask* NTask::initWithDictionary(Dictionary* entry)
{
    if (!entry) return this;
    return initWithIndex(getInteger(entry->objectForKey("index")), dynamic_cast<String*>(entry->objectForKey("title")),
                         dynamic_cast<Array*>(entry->objectForKey("dialog")), intOf(entry->objectForKey("state")),
                         getInteger(entry->objectForKey("level")),
                         dynamic_cast<Dictionary*>(entry->objectForKey("grading")),
                         getInteger(entry->objectForKey("topScore")), intOf(entry->objectForKey("rank")),
                         dynamic_cast<Dictionary*>(entry->objectForKey("bestMatch")));
}

Dictionary* NTask::revertToDictionary() const
{
    Dictionary* result = Dictionary::create();
    auto put = [result](Ref* value, const char* key) {
        // Null fields leave their key out; the containers are handed over as the record's own
        // objects, not as copies made here.
        if (value) result->setObject(value, key);
    };
    put(index, "index");
    put(title, "title");
    put(dialog, "dialog");
    result->setObject(Integer::create(state), "state");
    put(level, "level");
    put(grading, "grading");
    put(topScore, "topScore");
    result->setObject(Integer::create(rank), "rank");
    put(bestMatch, "bestMatch");
    return result;
}

int NTask::getIndexValue() const
{
    return index ? index->getValue() : 0;
}
