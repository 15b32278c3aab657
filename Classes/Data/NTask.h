// NTask is a snapshot of one story task, built fresh from the task's entry
// in "tasks.plist" at every query and never written back. Screens keep the
// records they show by retaining them; the "GetMatch" notification carries
// one turned back into a dictionary.
#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Array;
class Dictionary;
class Integer;
class String;
}  // namespace engine

class NTask : public engine::Ref {
public:
    // An empty record (every object null, state and rank 0).
    static NTask* create();
    ~NTask() override;

    // Stores the objects (retained); dialog becomes a new array of the same
    // lines, grading and bestMatch deep copies (grading empty when null).
    NTask* initWithIndex(engine::Integer* index, engine::String* title, engine::Array* dialog, int state,
                         engine::Integer* level, engine::Dictionary* grading, engine::Integer* topScore, int rank,
                         engine::Dictionary* bestMatch);
    // Reads a task entry whose numbers are texts or integer objects.
    NTask* initWithDictionary(engine::Dictionary* entry);
    // A new dictionary of the nine keys, numbers as integer objects.
    engine::Dictionary* revertToDictionary() const;

    int getIndexValue() const;

    // The record, as read from the entry.
    engine::Integer* index = nullptr;
    engine::String* title = nullptr;
    engine::Array* dialog = nullptr;
    engine::Integer* level = nullptr;
    engine::Dictionary* grading = nullptr;
    engine::Integer* topScore = nullptr;
    engine::Dictionary* bestMatch = nullptr;
    int state = 0;
    int rank = 0;
};

// An integer object for a text (its integer value) or an integer object
// (itself); null for null or any other kind.
engine::Integer* getInteger(engine::Ref* object);
