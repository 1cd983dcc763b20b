/*
 * Keeps, for each target, the list of its running actions, retaining the target while it has any
 * and each action while it is listed. update steps every action of each unpaused target once a
 * frame, then stops and detaches those that are done. A removal made during update only nulls the
 * slot and queues the release. compact runs after update and after removals outside it; it drops
 * the null slots and the targets left empty, and only then releases them.
 */
#include "engine/2d/ActionManager.h"

#include <algorithm>

#include "engine/2d/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

// The search is linear; the pointer goes into elements_ and stays valid only until an element is
// added or erased.
ActionManager::Element* ActionManager::find(const Node* target) {
    for (Element& e : elements_)
        if (e.target == target) return &e;
    return nullptr;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    for (const Element& e : elements_)
        if (e.target == target) return &e;
    return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        target->retain();
        // The target is retained once, with its first action; paused applies only to a new
        // element, and an existing one keeps its state.
        elements_.push_back(Element{target, {}, paused});
        element = &elements_.back();
    }
    action->retain();
    element->actions.push_back(action);
    // The action starts at once, before its first step in update.
    action->startWithTarget(target);
}

void ActionManager::detach(Element& element, size_t index) {
    Action* action = element.actions[index];
    if (!action) return;
    // While update walks the lists, erasing would shift the indices it holds, so the slot is
    // nulled and the release waits for compact.
    if (updating_) {
        element.actions[index] = nullptr;
        released_.push_back(action);
        return;
    }
    element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (Element& e : elements_) {
        auto it = std::find(e.actions.begin(), e.actions.end(), action);
        if (it == e.actions.end()) continue;
        detach(e, static_cast<size_t>(it - e.actions.begin()));
        break;
    }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            detach(*e, i);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e) return;
    // The loop runs backward, so erasing a slot leaves the indices still to be visited unchanged.
    for (size_t i = e->actions.size(); i-- > 0;)
        if (e->actions[i] && e->actions[i]->getTag() == tag) detach(*e, i);
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = e->actions.size(); i-- > 0;) detach(*e, i);
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    for (Element& e : elements_)
        for (size_t i = e.actions.size(); i-- > 0;) detach(e, i);
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    if (!e) return 0;
    // Null slots, removed but not yet compacted, are not counted.
    return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* e = find(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Elements may be added while stepping; indices stay valid, pointers may not.
    for (size_t ei = 0; ei < elements_.size(); ++ei) {
        if (elements_[ei].paused) continue;
        // Actions added to this target during the frame lie past count and get their first step in
        // the next frame.
        size_t count = elements_[ei].actions.size();
        for (size_t ai = 0; ai < count && ai < elements_[ei].actions.size(); ++ai) {
            Action* action = elements_[ei].actions[ai];
            if (!action) continue;
            // Held for the step, so removing it from inside its own step is safe.
            action->retain();
            action->step(dt);
            // The step may have removed the action, nulling its slot; then isDone and stop are
            // skipped. stop may remove it too, hence the second check.
            bool stillHere = ai < elements_[ei].actions.size() && elements_[ei].actions[ai] == action;
            if (stillHere && action->isDone()) {
                action->stop();
                stillHere = ai < elements_[ei].actions.size() && elements_[ei].actions[ai] == action;
                if (stillHere) detach(elements_[ei], ai);
            }
            action->release();
            // A step that pauses its own target ends that target's stepping for this frame.
            if (elements_[ei].paused) break;
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    std::vector<Action*> released;
    // Swapping first gives this call its own list, so a compact reached again from a release below
    // starts with an empty one and releases nothing twice.
    released.swap(released_);
    std::vector<Node*> freedTargets;
    for (auto it = elements_.begin(); it != elements_.end();) {
        auto& actions = it->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            freedTargets.push_back(it->target);
            it = elements_.erase(it);
        } else {
            ++it;
        }
    }
    // Releasing may destroy targets whose destructors remove further actions.
    for (Action* a : released) a->release();
    for (Node* target : freedTargets) target->release();
}

}  // namespace engine
