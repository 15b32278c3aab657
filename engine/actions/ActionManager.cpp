/*
 * Runs actions frame by frame: addAction files an action under its target, update steps it, and a
 * finished or removed one leaves through detach and dropIfEmpty. The map finds a target's entry
 * and order_ fixes the order of the walk, so a target must be in both or in neither. An entry
 * holds one reference to its target and one to each action it lists, given back when they leave.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    // All targets are searched, since an action has only one target pointer and one state of
    // progress and can't serve two nodes.
    for (auto& item : targets_) {
        auto& list = item.second.actions;
        if (std::find(list.begin(), list.end(), action) != list.end()) {
            log("ActionManager: this action is already running");
            return;
        }
    }
    auto found = targets_.find(target);
    if (found == targets_.end()) {
        target->retain();
        found = targets_.emplace(target, Entry()).first;
        // The paused argument counts only for a target that is new here; an existing entry keeps
        // its own flag.
        found->second.paused = paused;
        order_.push_back(target);
    }
    action->retain();
    found->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Node* target, Entry& entry, size_t index)
{
    Action* action = entry.actions[index];
    // The action leaves the list before stop runs, so code called from stop no longer finds it
    // here. The release comes last because it may destroy the action.
    entry.actions.erase(entry.actions.begin() + long(index));
    if (action->getTarget()) action->stop();
    action->release();
}

void ActionManager::dropIfEmpty(Node* target)
{
    auto found = targets_.find(target);
    if (found == targets_.end() || !found->second.actions.empty()) return;
    targets_.erase(found);
    order_.erase(std::remove(order_.begin(), order_.end(), target), order_.end());
    target->release();
}

void ActionManager::removeAllActions()
{
    // A copy, because dropIfEmpty takes targets out of order_ during the loop.
    auto targets = order_;
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    auto found = targets_.find(target);
    if (found == targets_.end()) return;
    // Keeps the node alive after dropIfEmpty gives up the entry's reference; the release at the
    // end may be the one that destroys it.
    target->retain();
    while (!found->second.actions.empty()) detach(target, found->second, 0);
    dropIfEmpty(target);
    target->release();
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    for (auto& item : targets_) {
        auto& list = item.second.actions;
        auto at = std::find(list.begin(), list.end(), action);
        if (at == list.end()) continue;
        Node* target = item.first;
        target->retain();
        detach(target, item.second, size_t(at - list.begin()));
        dropIfEmpty(target);
        target->release();
        // The walk must end here: dropIfEmpty may have erased the map element that the loop stands
        // on. An action is listed only once, so nothing is left to find.
        return;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Action* action = getActionByTag(tag, target);
    if (action) removeAction(action);
}

Action* ActionManager::getActionByTag(int tag, Node* target) const
{
    auto found = targets_.find(target);
    if (found == targets_.end()) return nullptr;
    for (Action* action : found->second.actions) {
        if (action->getTag() == tag) return action;
    }
    return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(Node* target) const
{
    auto found = targets_.find(target);
    return found == targets_.end() ? 0 : unsigned(found->second.actions.size());
}

void ActionManager::pauseTarget(Node* target)
{
    auto found = targets_.find(target);
    // A target without actions has no entry, so pausing it here leaves no trace for actions added
    // later.
    if (found != targets_.end()) found->second.paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    auto found = targets_.find(target);
    if (found != targets_.end()) found->second.paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const
{
    auto found = targets_.find(target);
    return found != targets_.end() && found->second.paused;
}

void ActionManager::update(float dt)
{
    // Snapshots, retained: actions added during the frame wait for the next,
    // and whatever a call-back removes stays valid until the walk is over.
    std::vector<Node*> targets = order_;
    for (Node* target : targets) target->retain();
    for (Node* target : targets) {
        auto found = targets_.find(target);
        if (found == targets_.end() || found->second.paused) continue;
        std::vector<Action*> actions = found->second.actions;
        for (Action* a : actions) a->retain();
        for (Action* action : actions) {
            // Looked up afresh for each action, since the previous step may have paused this
            // target or erased its entry.
            auto now = targets_.find(target);
            if (now == targets_.end() || now->second.paused) break;
            auto& list = now->second.actions;
            if (std::find(list.begin(), list.end(), action) == list.end()) continue;
            action->step(dt);
            // If the step already removed the action, removeAction finds nothing and does no harm.
            if (action->isDone()) removeAction(action);
        }
        for (Action* a : actions) a->release();
    }
    for (Node* target : targets) target->release();
}

}  // namespace engine
