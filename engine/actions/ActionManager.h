// ActionManager steps every running action once per frame (before any other
// scheduled update), removes finished ones, and holds actions of a paused
// target where they are. Targets and actions are retained while they have
// actions here. Actions added during a frame are first stepped at the next.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    unsigned int numberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    void update(float dt) override;

private:
    struct Entry {
        std::vector<Action*> actions;  // retained, in order of adding
        bool paused = false;
    };
    void detach(Node* target, Entry& entry, size_t index);
    void dropIfEmpty(Node* target);

    std::map<Node*, Entry> targets_;   // targets retained
    std::vector<Node*> order_;         // targets in order of first action
};

}  // namespace engine
