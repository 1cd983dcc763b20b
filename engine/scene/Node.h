#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Prefetch.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color3B.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;

// A node of the scene graph: a transform relative to its parent, children
// ordered by local z then by the order they were added, and a life cycle that
// follows the running scene (onEnter/onExit) and ends with cleanup.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    // Flags passed down by visit: what changed above this node since the last
    // frame.
    static constexpr uint32_t FLAGS_TRANSFORM_DIRTY = 1u << 0;
    static constexpr uint32_t FLAGS_CONTENT_SIZE_DIRTY = 1u << 1;
    static constexpr uint32_t FLAGS_DIRTY_MASK = FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY;
    // Set below 3D sprites and billboards: 2D drawing there is queued as
    // transparent 3D at its depth in the view, so meshes hide it.
    static constexpr uint32_t FLAGS_RENDER_AS_3D = 1u << 3;

    static Node* create();
    ~Node() override;
    virtual bool init() { return true; }

    // Tree.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);

    Node* getParent() const { return parent_; }
    // Run when the node is added to a parent or taken out of it (null then);
    // subclasses that take something from their parent extend it.
    virtual void setParent(Node* parent) { parent_ = parent; }
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // Calls the function once for each child, in order, children added
    // meanwhile too, without copying the list: a call that changes the
    // children (an addition, a removal, a new z order) makes the walk start
    // over, past the children already called. A child removed meanwhile is not
    // called; each is retained while it is called. Before each call `ahead` is
    // told of the child kWalkAhead places further, so that it can start
    // loading that child's memory, which has come by the time the walk does.
    template <class Function, class Ahead>
    void forEachChildOnce(Function&& function, Ahead&& ahead);
    static constexpr size_t kWalkAhead = 4;
    // Starts loading the fields a frame's update of a node reads; only a hint.
    void prefetchUpdateFields() const {
        prefetch(this);
        prefetch(&position_);
        prefetch(&tag_);
    }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    int getZOrder() const { return localZOrder_; }
    void setZOrder(int localZOrder) { setLocalZOrder(localZOrder); }
    virtual void setGlobalZOrder(float globalZOrder) { globalZOrder_ = globalZOrder; }
    float getGlobalZOrder() const { return globalZOrder_; }

    // Position, rotation, scale.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    float getPositionX() const { return position_.x; }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionY() const { return position_.y; }
    virtual void setPositionZ(float z);
    float getPositionZ() const { return positionZ_; }
    virtual void setPosition3D(const Vec3& position);
    virtual Vec3 getPosition3D() const { return {position_.x, position_.y, positionZ_}; }

    // 2D rotation in degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation3D_.z; }
    // Euler angles in degrees: about x first, then y, then clockwise about z.
    virtual void setRotation3D(const Vec3& degrees);
    virtual Vec3 getRotation3D() const { return rotation3D_; }
    virtual void setRotationQuat(const Quaternion& rotation);
    virtual Quaternion getRotationQuat() const { return rotationQuat_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    virtual void setScaleZ(float scaleZ);
    // The x scale; callers use it where the scale is uniform.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getScaleZ() const { return scaleZ_; }

    // The anchor is where the node's position lies within its content size,
    // in fractions of that size; it is also the centre of rotation and scale.
    virtual void setAnchorPoint(const Vec2& anchorPoint);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    const Vec2& getAnchorPointInPoints() const { return anchorPointInPoints_; }
    // When set, the position places the node's origin rather than its anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // The content rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // Appearance.
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // Cascading makes children show their own value times this node's
    // displayed value.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacityEnabled_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColorEnabled_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Which cameras draw this node (bit per camera flag).
    virtual void setCameraMask(unsigned short mask, bool applyChildren = true);
    unsigned short getCameraMask() const { return cameraMask_; }

    // Transforms.
    // Applied after the node's own transform: node-to-parent = own × additional.
    void setAdditionalTransform(const Mat4& transform);
    void setAdditionalTransform(const AffineTransform& transform);
    void clearAdditionalTransform();
    virtual const Mat4& getNodeToParentTransform() const;
    AffineTransform getNodeToParentAffineTransform() const;
    Mat4 getParentToNodeTransform() const;
    Mat4 getNodeToWorldTransform() const;
    AffineTransform getNodeToWorldAffineTransform() const;
    Mat4 getWorldToNodeTransform() const;
    AffineTransform getWorldToNodeAffineTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, with node points measured from the anchor.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // User values: the object is retained, the data is not owned.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // Life cycle: onEnter when the node joins a running scene, onExit when it
    // leaves, cleanup when it is removed for good.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Scheduling; callbacks start paused while the node is paused or not running.
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(const SchedulerFunc& callback, const std::string& key);
    void schedule(const SchedulerFunc& callback, float interval, const std::string& key);
    void schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Pausing also freezes the node's actions; resuming lets them go on.
    virtual void pause();
    virtual void resume();
    void setScheduler(Scheduler* scheduler);
    Scheduler* getScheduler() const { return scheduler_; }

    // Actions: run by the director's action manager while the node runs.
    // Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    void setActionManager(ActionManager* actionManager);
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // Drawing: visit draws children with negative local z, then the node, then
    // the other children.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // Visits under the top of the director's model-view stack, as drawing code
    // that placed that matrix itself needs.
    void visit();
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    // Whether the camera drawing the current pass draws this node (its flag is
    // in the node's camera mask); true outside camera passes.
    bool isVisitableByVisitingCamera() const;
    // The node-to-world matrix of the last visit.
    const Mat4& getModelViewTransform() const { return modelViewTransform_; }

protected:
    Node();

    // Flags for this node's visit; refreshes the model-view matrix when the
    // parent's or this node's transform changed.
    uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);
    // The second half of a visit: children with negative local z, the node's
    // draw (when the visiting camera draws it), the other children, all under
    // the given transform, which the director's model-view stack holds meanwhile.
    void visitChildrenAndDraw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    void markTransformDirty();

private:
    // What the node schedules or runs now starts paused.
    bool callbacksWait() const { return paused_ || !running_; }
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    void updateRotationQuat();
    void updateRotation3D();

    // What a frame of a world with many nodes touches per node comes first,
    // within two cache lines; the rest lies further down.
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    // Counts every change of the children list.
    std::uint32_t childrenVersion_ = 0;
    bool visible_ = true;
    mutable bool transformDirty_ = true;
    bool transformUpdated_ = true;
    bool contentSizeDirty_ = true;
    // The last walk of a parent's children that reached this node.
    std::uint64_t walkMark_ = 0;
    static std::uint64_t nextWalkMark();
    Vec2 position_;
    float positionZ_ = 0.0f;
    Vec3 rotation3D_;
    int localZOrder_ = 0;
    float globalZOrder_ = 0.0f;
    int tag_ = INVALID_TAG;

    Quaternion rotationQuat_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float scaleZ_ = 1.0f;
    Vec2 anchorPoint_;
    Vec2 anchorPointInPoints_;
    Size contentSize_;
    bool ignoreAnchorPointForPosition_ = false;

    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B realColor_{255, 255, 255};
    Color3B displayedColor_{255, 255, 255};
    bool cascadeOpacityEnabled_ = false;
    bool cascadeColorEnabled_ = false;
    unsigned short cameraMask_ = 1;

    Mat4 additionalTransform_;
    bool useAdditionalTransform_ = false;
    mutable Mat4 transform_;
    Mat4 modelViewTransform_;
    std::string name_;

    Ref* userObject_ = nullptr;
    void* userData_ = nullptr;

    bool running_ = false;
    bool transitionFinished_ = false;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    bool paused_ = false;
};

template <class Function, class Ahead>
void Node::forEachChildOnce(Function&& function, Ahead&& ahead) {
    const std::uint64_t mark = nextWalkMark();
    for (size_t i = 0; i < children_.size();) {
        Node* child = children_[i];
        if (child->walkMark_ == mark) {
            ++i;
            continue;
        }
        child->walkMark_ = mark;
        if (i + kWalkAhead < children_.size()) ahead(children_[i + kWalkAhead]);
        const std::uint32_t version = childrenVersion_;
        child->retain();
        function(child);
        child->release();
        i = childrenVersion_ == version ? i + 1 : 0;
    }
}

}  // namespace engine
