#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Steps every running action once per frame (the director schedules it).
// Actions and their targets are retained while the action runs. Actions may
// be added or removed from inside an action's own step, the current one too.
class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // A paused target's actions keep their state and do not advance.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        std::vector<Action*> actions;  // null where an action was removed mid-update
        bool paused = false;
    };

    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    // Takes the action out of its element; released now or after the update.
    void detach(Element& element, size_t index);
    void compact();

    std::vector<Element> elements_;
    std::vector<Action*> released_;  // removed during an update, released after it
    bool updating_ = false;
};

}  // namespace engine
