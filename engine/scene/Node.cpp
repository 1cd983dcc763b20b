/*
 * Implements the scene-graph node. Children are retained and kept sorted by local z, and each node
 * caches its local transform until a setter marks it dirty. Colour and opacity are combined with
 * the parent's when cascading is on, and enter, exit and cleanup travel down the tree. Each node
 * retains the director's scheduler, action manager and event dispatcher and registers itself as a
 * target with them. Visiting computes model-view matrices from dirty flags passed down the tree,
 * then draws children with negative z, the node itself if the visiting camera's flag is in its
 * mask, and then the rest.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Camera.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Picks the 2D entries out of column-major storage: a and b from column 0, c and d from column 1,
// tx and ty from column 3.
AffineTransform toAffine(const Mat4& m) { return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]}; }

Mat4 fromAffine(const AffineTransform& t) {
    // Only the 2D entries are written; every other entry keeps what Mat4's default constructor
    // gives it.
    Mat4 m;
    m.m[0] = t.a;
    m.m[1] = t.b;
    m.m[4] = t.c;
    m.m[5] = t.d;
    m.m[12] = t.tx;
    m.m[13] = t.ty;
    return m;
}

Vec2 transformPoint2D(const Mat4& m, const Vec2& p) {
    // The point is placed at z = 0, and the z of the result is dropped.
    Vec3 v = m.transformPoint(Vec3(p.x, p.y, 0.0f));
    return {v.x, v.y};
}

}  // namespace

Node* Node::create() {
    // If init fails, the node is deleted here; otherwise the caller receives it autoreleased.
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node() {
    // These are the director's shared services; each one is retained here and released in the
    // destructor, after this node's schedules and listeners have been removed from them.
    Director* director = Director::getInstance();
    scheduler_ = director->getScheduler();
    scheduler_->retain();
    actionManager_ = director->getActionManager();
    actionManager_->retain();
    eventDispatcher_ = director->getEventDispatcher();
    eventDispatcher_->retain();
}

Node::~Node() {
    if (userObject_) userObject_->release();
    // Children outliving their parent must not point back to it. The list is
    // taken first and every child let go of before any is released: a child's
    // destruction may remove a sibling (a trail under its entity's parent), which
    // must then find no parent to leave instead of changing the list being walked.
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) child->parent_ = nullptr;
    for (Node* child : children) child->release();
    // Schedules and listeners are removed before the services are released, because those calls
    // still need the services to exist.
    scheduler_->unscheduleAllForTarget(this);
    scheduler_->release();
    actionManager_->release();
    eventDispatcher_->removeEventListenersForTarget(this);
    eventDispatcher_->release();
}

// ---- Tree ------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

// With no name given, the child keeps its own name, and with no z given, its own local z.
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->name_ : ""); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // The tag is written before delegating, since the named overload does not touch it.
    child->tag_ = tag;
    addChild(child, localZOrder, child->name_);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    // Null, the node itself and children that already have a parent are refused, the last with a
    // log message, so a child is never in two lists or retained twice.
    if (!child || child == this) return;
    if (child->parent_) {
        log("Node::addChild - the child already has a parent");
        return;
    }
    child->retain();
    child->name_ = name;
    child->setParent(this);
    // The child's cached transform is marked dirty so that the next visit computes its model-view
    // matrix under its new parent.
    child->markTransformDirty();
    insertChild(child, localZOrder);
    if (cascadeColorEnabled_) child->updateDisplayedColor(displayedColor_);
    if (cascadeOpacityEnabled_) child->updateDisplayedOpacity(displayedOpacity_);
    // A child added to a running node is entered right away, and gets the transition-finished call
    // only if this node has had its own.
    if (!running_) return;
    child->onEnter();
    if (transitionFinished_) child->onEnterTransitionDidFinish();
}

std::uint64_t Node::nextWalkMark() {
    // Function-static and shared by all nodes; each call returns one more than the last, starting
    // at 1.
    static std::uint64_t mark = 0;
    return ++mark;
}

void Node::insertChild(Node* child, int localZOrder) {
    ++childrenVersion_;
    child->localZOrder_ = localZOrder;
    // After every sibling of the same z, so equal z keeps the order of arrival.
    auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                               [](int z, const Node* sibling) { return z < sibling->localZOrder_; });
    children_.insert(at, child);
}

void Node::reorderChild(Node* child, int localZOrder) {
    // Does nothing if the node is not a child. Erasing and inserting again moves the child behind
    // any siblings that already share the new z.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    ++childrenVersion_;
    insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int localZOrder) {
    if (localZOrder_ == localZOrder) return;
    // A parented node is moved through its parent so that children_ stays sorted; a node with no
    // parent only stores the value.
    if (parent_) {
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    // A null or unknown child, including the null returned by a failed tag or name lookup, is
    // ignored.
    if (it != children_.end()) detachChild(size_t(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) { removeChild(getChildByName(name), cleanup); }

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    // The exit callbacks run while the child is still attached, so it can still reach its parent
    // and scene, as Camera::onExit does.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // onExit may have changed the children, so find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    ++childrenVersion_;
    child->setParent(nullptr);
    // This may be the last reference, so the child is not touched after this.
    child->release();
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Only direct children are searched; the first match in z order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // The cast gives null when the root is not a Scene, which covers nodes outside any scene.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// ---- Transform attributes --------------------------------------------------

void Node::markTransformDirty() {
    // transformDirty_ makes the cached local transform be rebuilt, and transformUpdated_ makes the
    // next visit recompute the model-view matrix and pass the dirty flag to the children.
    transformDirty_ = true;
    transformUpdated_ = true;
}

void Node::setPosition(const Vec2& position) {
    // Setting an equal value returns early so the caches stay valid; the other setters follow the
    // same rule.
    if (position_ == position) return;
    position_ = position;
    markTransformDirty();
}

// Both pointers are written without a check, so neither may be null.
void Node::getPosition(float* x, float* y) const {
    *x = position_.x;
    *y = position_.y;
}

void Node::setPositionZ(float z) {
    if (positionZ_ == z) return;
    positionZ_ = z;
    markTransformDirty();
}

void Node::setPosition3D(const Vec3& position) {
    setPositionZ(position.z);
    setPosition(Vec2(position.x, position.y));
}

void Node::setRotation(float degrees) {
    if (rotation3D_.z == degrees) return;
    rotation3D_.z = degrees;
    // Only the z angle changes; the quaternion is rebuilt from all three angles so that the two
    // representations agree.
    updateRotationQuat();
    markTransformDirty();
}

void Node::setRotation3D(const Vec3& degrees) {
    if (rotation3D_ == degrees) return;
    rotation3D_ = degrees;
    updateRotationQuat();
    markTransformDirty();
}

void Node::setRotationQuat(const Quaternion& rotation) {
    rotationQuat_ = rotation;
    // The Euler angles are derived again from the new quaternion so that the angle getters reflect
    // it.
    updateRotation3D();
    markTransformDirty();
}

// The quaternion of Rz(-z) · Ry(y) · Rx(x): the 2D rotation is clockwise,
// the opposite of a rotation about +z.
void Node::updateRotationQuat() {
    // Works with half angles, and z is negated. Example: (0, 0, 90) gives hz -pi/4 and a
    // quaternion of about (0, 0, -0.707, 0.707), a turn of 90 degrees clockwise.
    float hx = degreesToRadians(rotation3D_.x) * 0.5f;
    float hy = degreesToRadians(rotation3D_.y) * 0.5f;
    float hz = -degreesToRadians(rotation3D_.z) * 0.5f;
    float cx = std::cos(hx), sx = std::sin(hx);
    float cy = std::cos(hy), sy = std::sin(hy);
    float cz = std::cos(hz), sz = std::sin(hz);
    rotationQuat_.x = sx * cy * cz - cx * sy * sz;
    rotationQuat_.y = cx * sy * cz + sx * cy * sz;
    rotationQuat_.z = cx * cy * sz - sx * sy * cz;
    rotationQuat_.w = cx * cy * cz + sx * sy * sz;
}

void Node::updateRotation3D() {
    const Quaternion& q = rotationQuat_;
    float x = std::atan2(2.0f * (q.w * q.x + q.y * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    // The asin argument is clamped because rounding can push it just outside -1..1, where asin
    // returns NaN.
    float y = std::asin(std::clamp(2.0f * (q.w * q.y - q.z * q.x), -1.0f, 1.0f));
    float z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    // z is negated back to the clockwise convention. Example: the quaternion (0, 0, -0.707, 0.707)
    // gives atan2(-1, 0) = -90 degrees, stored as 90.
    rotation3D_ = Vec3(radiansToDegrees(x), radiansToDegrees(y), -radiansToDegrees(z));
}

void Node::setScale(float scale) {
    if (scaleX_ == scale && scaleY_ == scale && scaleZ_ == scale) return;
    // The uniform form sets z as well; the two-argument form leaves z alone.
    scaleX_ = scaleY_ = scaleZ_ = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    if (scaleX_ == scaleX) return;
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    if (scaleY_ == scaleY) return;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleZ(float scaleZ) {
    if (scaleZ_ == scaleZ) return;
    scaleZ_ = scaleZ;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchorPoint) {
    if (anchorPoint_ == anchorPoint) return;
    anchorPoint_ = anchorPoint;
    // Example: content 100 by 50 with anchor (0.5, 0.5) gives an anchor of (50, 25) in points.
    anchorPointInPoints_ = Vec2(contentSize_.width * anchorPoint.x, contentSize_.height * anchorPoint.y);
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignoreAnchorPointForPosition_ == ignore) return;
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (contentSize_.width == size.width && contentSize_.height == size.height) return;
    contentSize_ = size;
    // The anchor in points depends on the size, so it is recomputed here as well;
    // contentSizeDirty_ passes FLAGS_CONTENT_SIZE_DIRTY to the next visit.
    anchorPointInPoints_ = Vec2(size.width * anchorPoint_.x, size.height * anchorPoint_.y);
    markTransformDirty();
    contentSizeDirty_ = true;
}

Rect Node::getBoundingBox() const {
    const Mat4& m = getNodeToParentTransform();
    // All four corners are transformed so that rotation, negative scale and the additional
    // transform are covered; the result is the axis-aligned box around them in parent space.
    const Vec2 corners[] = {transformPoint2D(m, {0.0f, 0.0f}), transformPoint2D(m, {contentSize_.width, 0.0f}),
                            transformPoint2D(m, {0.0f, contentSize_.height}),
                            transformPoint2D(m, {contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// ---- Appearance ------------------------------------------------------------

void Node::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    // Hidden nodes are not visited, so their model-view matrix may be out of date; marking the
    // node dirty when it is shown again forces a recompute.
    if (visible) markTransformDirty();
}

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    uint8_t parentOpacity = 255;
    // The parent's opacity counts only when the parent cascades; otherwise the node is shown at
    // its own value.
    if (parent_ && parent_->cascadeOpacityEnabled_) parentOpacity = parent_->displayedOpacity_;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed in int, so it cannot overflow. Example: real 128 and parent 128 give
    // 16384 / 255 = 64.
    displayedOpacity_ = uint8_t(realOpacity_ * parentOpacity / 255);
    // A node that does not cascade stops the update here, so its descendants keep the values they
    // had.
    if (!cascadeOpacityEnabled_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    Color3B parentColor{255, 255, 255};
    if (parent_ && parent_->cascadeColorEnabled_) parentColor = parent_->displayedColor_;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_.r = uint8_t(realColor_.r * parentColor.r / 255);
    displayedColor_.g = uint8_t(realColor_.g * parentColor.g / 255);
    displayedColor_.b = uint8_t(realColor_.b * parentColor.b / 255);
    if (!cascadeColorEnabled_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacityEnabled_ == enabled) return;
    cascadeOpacityEnabled_ = enabled;
    // When cascading is turned off, the children are recomputed against 255, which brings them
    // back to their own real opacity.
    uint8_t shown = enabled ? displayedOpacity_ : uint8_t(255);
    for (Node* child : children_) child->updateDisplayedOpacity(shown);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColorEnabled_ == enabled) return;
    cascadeColorEnabled_ = enabled;
    Color3B shown = enabled ? displayedColor_ : Color3B{255, 255, 255};
    for (Node* child : children_) child->updateDisplayedColor(shown);
}

// With applyChildren set, the whole subtree gets the same mask.
void Node::setCameraMask(unsigned short mask, bool applyChildren) {
    cameraMask_ = mask;
    if (!applyChildren) return;
    for (Node* child : children_) child->setCameraMask(mask, true);
}

// ---- Transforms ------------------------------------------------------------

void Node::setAdditionalTransform(const Mat4& transform) {
    // The additional transform stays in effect until clearAdditionalTransform; it is applied to
    // points before the anchor offset.
    additionalTransform_ = transform;
    useAdditionalTransform_ = true;
    markTransformDirty();
}

void Node::setAdditionalTransform(const AffineTransform& transform) { setAdditionalTransform(fromAffine(transform)); }

void Node::clearAdditionalTransform() {
    useAdditionalTransform_ = false;
    markTransformDirty();
}

// position × rotation × scale × (−anchor) × additional: the anchor lands on the
// position and is the centre of rotation and scale.
const Mat4& Node::getNodeToParentTransform() const {
    // The cache is rebuilt in a const method, so transform_ and transformDirty_ change through
    // const access.
    if (!transformDirty_) return transform_;
    Vec2 origin = position_;
    // Example: with the anchor ignored, anchor (50, 25) and position (10, 20), the origin is (60,
    // 45); the anchor translation below then puts the content's (0, 0) at (10, 20).
    if (ignoreAnchorPointForPosition_) origin += anchorPointInPoints_;
    transform_ = Mat4::createTranslation(origin.x, origin.y, positionZ_);
    transform_.multiply(Mat4::createRotation(rotationQuat_));
    transform_.multiply(Mat4::createScale(scaleX_, scaleY_, scaleZ_));
    // The anchor translation is skipped when it is zero.
    if (!anchorPointInPoints_.isZero()) transform_.translate(-anchorPointInPoints_.x, -anchorPointInPoints_.y, 0.0f);
    if (useAdditionalTransform_) transform_.multiply(additionalTransform_);
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getNodeToParentAffineTransform() const { return toAffine(getNodeToParentTransform()); }

Mat4 Node::getParentToNodeTransform() const { return getNodeToParentTransform().getInversed(); }

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 transform = getNodeToParentTransform();
    // Built from the parent chain on every call with no caching, so the cost grows with the node's
    // depth in the tree.
    for (const Node* p = parent_; p; p = p->parent_) transform = p->getNodeToParentTransform() * transform;
    return transform;
}

AffineTransform Node::getNodeToWorldAffineTransform() const { return toAffine(getNodeToWorldTransform()); }

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

AffineTransform Node::getWorldToNodeAffineTransform() const { return toAffine(getWorldToNodeTransform()); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return transformPoint2D(getWorldToNodeTransform(), worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return transformPoint2D(getNodeToWorldTransform(), nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The result is measured from the anchor point rather than from the content's bottom-left
    // corner.
    return convertToNodeSpace(worldPoint) - anchorPointInPoints_;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorPointInPoints_);
}

void Node::setUserObject(Ref* object) { setRetained(userObject_, object); }

// ---- Life cycle and scheduling ---------------------------------------------

void Node::onEnter() {
    // Children enter before this node resumes and is marked running; the copy keeps the loop valid
    // if a child's onEnter adds or removes siblings.
    transitionFinished_ = false;
    // Copies: a child's onEnter may add or remove its siblings.
    auto children = children_;
    for (Node* child : children) child->onEnter();
    resume();
    running_ = true;
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    auto children = children_;
    for (Node* child : children) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    auto children = children_;
    for (Node* child : children) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // The node pauses before its children exit, the reverse of onEnter.
    pause();
    running_ = false;
    auto children = children_;
    for (Node* child : children) child->onExit();
}

// Recursive: actions and schedules stop on the whole subtree.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    auto children = children_;
    for (Node* child : children) child->cleanup();
}

void Node::update(float) {}

// Every schedule and action uses this node as its target, so unscheduleAllForTarget and
// removeAllActionsFromTarget remove them all.
void Node::scheduleUpdateWithPriority(int priority) { scheduler_->scheduleUpdate(this, priority, callbacksWait()); }

void Node::unscheduleUpdate() { scheduler_->unscheduleUpdate(this); }

void Node::schedule(const SchedulerFunc& callback, const std::string& key) { schedule(callback, 0.0f, key); }

void Node::schedule(const SchedulerFunc& callback, float interval, const std::string& key) {
    scheduler_->schedule(callback, this, interval, callbacksWait(), key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    scheduler_->schedule(callback, this, interval, repeat, delay, callbacksWait(), key);
}

void Node::scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key) {
    // The same call as the full form, with interval 0 and repeat 0.
    scheduler_->schedule(callback, this, 0.0f, 0, delay, callbacksWait(), key);
}

void Node::unschedule(const std::string& key) { scheduler_->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler_->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler_->isScheduled(key, this); }

void Node::pause() {
    // The flag and both services change together; the scheduler and action manager hold the
    // effective state for this target.
    paused_ = true;
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
}

Action* Node::runAction(Action* action) {
    // A null action is ignored; otherwise the same action is returned for chaining.
    if (!action) return nullptr;
    actionManager_->addAction(action, this, callbacksWait());
    return action;
}

void Node::stopAllActions() { actionManager_->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager_->removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager_->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actionManager_->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager_->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return actionManager_->getNumberOfRunningActionsInTarget(this); }

void Node::setActionManager(ActionManager* actionManager) {
    // Null or the same manager is ignored. Running actions are stopped in the old manager first,
    // because they would otherwise keep running there against this node.
    if (!actionManager || actionManager == actionManager_) return;
    stopAllActions();
    setRetained(actionManager_, actionManager);
}

void Node::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == scheduler_) return;
    // Callbacks scheduled in the old scheduler are removed and not carried over to the new one.
    scheduler_->unscheduleAllForTarget(this);
    setRetained(scheduler_, scheduler);
}

// ---- Drawing ---------------------------------------------------------------

uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags) {
    // The parent's dirty bits force a recompute even for a node that has not changed. Example:
    // when a parent moves, FLAGS_TRANSFORM_DIRTY reaches every descendant, and each one rebuilds
    // its model-view matrix.
    uint32_t flags = parentFlags;
    if (transformUpdated_) flags |= FLAGS_TRANSFORM_DIRTY;
    if (contentSizeDirty_) flags |= FLAGS_CONTENT_SIZE_DIRTY;
    if (flags & FLAGS_DIRTY_MASK) modelViewTransform_ = parentTransform * getNodeToParentTransform();
    // The node's own flags are cleared once they have been folded into flags, so an unchanged node
    // does no work on the next visit.
    transformUpdated_ = false;
    contentSizeDirty_ = false;
    return flags;
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // A hidden node skips its whole subtree, dirty-flag handling included.
    if (!visible_) return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    visitChildrenAndDraw(renderer, modelViewTransform_, flags);
}

void Node::visit() {
    Director* director = Director::getInstance();
    // Starts from the director's current model-view matrix, as the root of a visit.
    visit(director->getRenderer(), director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW), 1);
}

void Node::visitChildrenAndDraw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // Drawing code that reads the director's stack sees this node's matrix.
    Director* director = Director::getInstance();
    // The push and the later pop restore the director's stack for the parent once this subtree is
    // done.
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, transform);

    size_t i = 0;
    // Relies on children_ being sorted by z: children with negative z come first and are drawn
    // behind this node, and the rest are drawn after it.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, transform, flags);
    // The camera mask decides only whether this node draws; each child checks its own mask when it
    // is visited.
    if (isVisitableByVisitingCamera()) draw(renderer, transform, flags);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, transform, flags);

    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void Node::draw(Renderer*, const Mat4&, uint32_t) {}

bool Node::isVisitableByVisitingCamera() const {
    Camera* camera = Camera::getVisitingCamera();
    // Outside a camera pass there is no visiting camera, and every node draws.
    return !camera || (cameraMask_ & static_cast<unsigned short>(camera->getCameraFlag())) != 0;
}

}  // namespace engine
