/*
 * Runs the player's character in the 2D world. The constructor pushes the character asset's
 * gameplay settings into the shared settings object and builds one retained animation node per
 * state. initPhysics makes the body dynamic and, under direct movement, adds a static anchor body
 * with a mouse joint that pulls toward controlTarget_. Control calls such as jump, the leans and
 * setDirection only set controlBits_, direction_ or the target. Each update then turns them into
 * body motion in a fixed order: follow the body, thrust, bounce, ground test, lean, steering,
 * fall-through and a check for changed gameplay settings.
 */
#include "objects/QVPObjectAssetCharacter.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "app/QVSound.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/components/movement/QVModelComponentCharacterGameplaySettings.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/shapes/QVModelPolygon.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectAssetCharacterRaycastCallback.h"
#include "objects/QVPObjectAssetUnit.h"
#include "screens/QVPGameplaySettings.h"

namespace {

// The inverse of kMetresPerPoint (0.05 × 20 = 1), turning Box2D metres back into node points.
constexpr float kPointsPerMetre = 20.0f;
// Box2D angles are counterclockwise radians, while node rotation is in degrees with the opposite
// sign, as followBody and followGameplayChanges apply.
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kHalfPi = 1.57079632679f;
// Horizontal body speed at which the auto tilt reaches its full quarter turn; faster speeds are
// clamped to it.
constexpr float kTiltSpeedLimit = 20.0f;
constexpr float kSteeringGain = 1.25f;

QVPGameplaySettings& gameplay() { return *QVPGameplaySettings::getInstance(); }

// Points to Box2D metres; for example (100, 40) becomes (5, 2).
b2Vec2 toMetres(const engine::Vec2& point) {
    return {point.x * QVPObjectAsset::kMetresPerPoint, point.y * QVPObjectAsset::kMetresPerPoint};
}

// A null animation counts as having no children, so no jump node is built for it.
bool hasChildren(const std::shared_ptr<QVModelAnimation>& animation) {
    return animation && !animation->children().empty();
}

}  // namespace

// Box2D ray-cast callback used by testGround. Returning -1 ignores a fixture and keeps the ray
// whole. Sensors, ownerless fixtures, the character itself and assets of destroy type collision or
// all-collision are skipped. Any other fixture becomes hit_, and its fraction clips the ray there,
// so hit_ ends as the nearest fixture that was not skipped.
float QVPObjectAssetCharacterRaycastCallback::ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&,
                                                            float fraction) {
    if (fixture->IsSensor()) return -1.0f;
    auto* owner = reinterpret_cast<QVPObject*>(fixture->GetUserData().pointer);
    if (!owner || owner == character_) return -1.0f;
    if (const auto* asset = dynamic_cast<const QVPObjectAsset*>(owner)) {
        int type = asset->destroyType();
        if (type == QVPObjectAsset::kDestroyCollision || type == QVPObjectAsset::kDestroyAllCollision) return -1.0f;
    }
    hit_ = owner;
    return fraction;  // later reports only come closer
}

// ---- Construction -------------------------------------------------------------

QVPObjectAssetCharacter::QVPObjectAssetCharacter(const std::shared_ptr<QVModelObjectAssetCharacter>& model)
    : QVPObjectAsset(model) {
    // Collision kind 1 is also the kind testGround demands of ground. Enemy-collision destroy type
    // is a type the ray callback does not skip.
    wakeUp();
    setCollisionKind(1);
    setDestroyType(kDestroyEnemyCollision);
    setTypeFlags(kCharacter);
    setLinearMovement(false);
    auto asset = characterAsset();
    if (asset)
        gameplay().applyCharacterSettings(asset->firstChildOfClass<QVModelComponentCharacterGameplaySettings>().get());
    if (asset) {
        // Only the default node starts visible. The jump end callback is wired only when jumps are
        // not limited to the ground.
        defaultNode_ = makeAnimationNode(asset->getDefaultAnimation(), true);
        shootingNode_ = makeAnimationNode(asset->getShootingAnimation(), false);
        if (hasChildren(asset->getJumpAnimation())) jumpNode_ = makeAnimationNode(asset->getJumpAnimation(), false);
        moveNode_ = makeAnimationNode(asset->getMoveAnimation(), false);
        if (jumpNode_ && !gameplay().getUpForceFromGround()) jumpNode_->setEndCallback([this] { onJumpAnimationEnd(); });
        if (auto sound = asset->getShootSound()) shootSound_ = new QVSound(sound, QVSound::kOwnerWorld);
    }
    // Remembered so that followGameplayChanges can notice when the bounce force changes.
    bounceForceSeen_ = gameplay().getBounceForce();
}

QVPObjectAssetCharacter* QVPObjectAssetCharacter::create(const std::shared_ptr<QVModelObjectAssetCharacter>& model) {
    auto* character = new QVPObjectAssetCharacter(model);
    character->autorelease();
    return character;
}

// Each of the four state nodes holds the extra reference taken in makeAnimationNode. The death
// node is also taken off its parent first. The control joint goes last, and only if the world is
// still known.
QVPObjectAssetCharacter::~QVPObjectAssetCharacter() {
    for (QVPAnimationObject* node : {defaultNode_, shootingNode_, jumpNode_, moveNode_})
        if (node) node->release();
    if (deathNode_) {
        deathNode_->removeFromParent();
        deathNode_->release();
    }
    delete shootSound_;
    activePowerups_.clear();
    destroyControlJoint();
}

std::shared_ptr<QVModelAssetCharacter> QVPObjectAssetCharacter::characterAsset() const {
    // Null when the placed model is not a character placement; every caller checks for it.
    auto placed = modelCast<QVModelObjectAssetCharacter>(baseModel());
    return placed ? placed->getCharacterAsset() : nullptr;
}

QVPAnimationObject* QVPObjectAssetCharacter::makeAnimationNode(const std::shared_ptr<QVModelAnimation>& animation,
                                                                bool visible) {
    // Returns null for a missing animation or a failed creation; otherwise the node is retained
    // once more, so the character co-owns it with its parent.
    if (!animation) return nullptr;
    QVPAnimationObject* node = QVPAnimationObject::create(animation, nullptr, true);
    if (!node) return nullptr;
    node->retain();
    auto object = objectModel();
    // Alpha comes from the object's opacity at time 0 and z order from its z-depth attribute, with
    // defaults of 1 and 0.
    node->setAlpha(object ? object->getOpacityAt(0.0f, 0) : 1.0f);
    node->setVisible(visible);
    addChild(node, object && object->zDepthAttribute() ? object->zDepthAttribute()->value() : 0);
    return node;
}

void QVPObjectAssetCharacter::playOnce(const std::shared_ptr<QVModelSound>& sound, int ownerKey) const {
    // The player is not kept: it is marked auto release and started at once.
    if (!sound) return;
    auto* player = new QVSound(sound, ownerKey);
    player->setAutoRelease(true);
    player->play(false, false);
}

// Read from the shared settings on every call, so the movement mode can change between frames.
bool QVPObjectAssetCharacter::isDirectMovement() const { return gameplay().getMovementFlag(); }

// ---- Body ---------------------------------------------------------------------

void QVPObjectAssetCharacter::initPhysics(b2World* world, bool skipInert) {
    // The body comes first; buildGun runs after it.
    initBody(world, skipInert);
    buildGun(world);
}

void QVPObjectAssetCharacter::initBody(b2World* world, bool skipInert) {
    QVPObjectAsset::initPhysics(world, skipInert);
    b2Body* body = QVPObject::body();
    if (!body) return;
    // Whatever the asset's body was, the character is always dynamic, uses the character filter
    // and has a solid first fixture; this also undoes a sensor left by fallThrough.
    body->SetType(b2_dynamicBody);
    if (b2Fixture* fixture = body->GetFixtureList()) {
        b2Filter filter;
        setCharacterFilter(filter);
        fixture->SetFilterData(filter);
        fixture->SetSensor(false);
    }
    body->SetFixedRotation(gameplay().isFixedRotation());
    // Starting the target at the current position keeps the new joint from yanking the body.
    controlTarget_ = controlPosition();
    if (!isDirectMovement()) return;
    // A default body definition is static, so the anchor never moves. Stiffness and damping follow
    // from 10 Hz, a damping ratio of 1 and the masses of the two bodies.
    b2BodyDef anchorDefinition;
    anchorBody_ = world->CreateBody(&anchorDefinition);
    b2MouseJointDef joint;
    joint.bodyA = anchorBody_;
    joint.bodyB = body;
    joint.collideConnected = false;
    joint.target = toMetres(controlTarget_);
    joint.maxForce = kJointMaxForce;
    b2LinearStiffness(joint.stiffness, joint.damping, kJointFrequency, kJointDampingRatio, anchorBody_, body);
    controlJoint_ = static_cast<b2MouseJoint*>(world->CreateJoint(&joint));
}

// Box2D fixes a mouse joint's stiffness from the body's mass when the joint is
// made; a new fixture changes the mass.
void QVPObjectAssetCharacter::resetJointStiffness() {
    if (!controlJoint_ || !anchorBody_ || !QVPObject::body()) return;
    float stiffness = 0.0f, damping = 0.0f;
    b2LinearStiffness(stiffness, damping, kJointFrequency, kJointDampingRatio, anchorBody_, QVPObject::body());
    controlJoint_->SetStiffness(stiffness);
    controlJoint_->SetDamping(damping);
}

void QVPObjectAssetCharacter::fixtureReplaced() { resetJointStiffness(); }

void QVPObjectAssetCharacter::destroyControlJoint() {
    // The anchor takes the joint with it.
    if (anchorBody_ && physicsWorld()) physicsWorld()->DestroyBody(anchorBody_);
    // Cleared even when no world was known, so later calls see no joint.
    anchorBody_ = nullptr;
    controlJoint_ = nullptr;
}

void QVPObjectAssetCharacter::leavePhysicsWorld() {
    // Must run before the base forgets the world, because destroyControlJoint needs
    // physicsWorld().
    destroyControlJoint();
    QVPObjectAsset::leavePhysicsWorld();
}

engine::Rect QVPObjectAssetCharacter::physicsBounds() const {
    engine::Rect box = QVPObjectAsset::physicsBounds();
    // Under a joint, the box is moved by the gap from the body's centre to the joint target. For
    // example, a target of (5, 2) with a centre of (4.5, 2) adds 0.5 to origin.x. An empty box is
    // returned unchanged.
    if (!controlJoint_ || (box.size.width == 0.0f && box.size.height == 0.0f)) return box;
    b2Vec2 shift = controlJoint_->GetTarget() - QVPObject::body()->GetWorldCenter();
    box.origin.x += shift.x;
    box.origin.y += shift.y;
    return box;
}

void QVPObjectAssetCharacter::setPhysicsActive(bool active) {
    QVPObjectAsset::setPhysicsActive(active);
    if (!isDirectMovement() || !controlJoint_) return;
    if (!active) {
        // A maximum force of zero leaves the joint in place but makes it exert nothing.
        controlJoint_->SetMaxForce(0.0f);
        return;
    }
    // From where the character is now, so that it does not spring back.
    controlTarget_ = controlPosition();
    controlJoint_->SetMaxForce(kJointMaxForce);
}

void QVPObjectAssetCharacter::moveBodiesTo(const engine::Vec2& point) {
    b2Body* body = QVPObject::body();
    if (!body) {
        setPosition(point);
        return;
    }
    // Every jointed body, the anchor included, moves by the same offset. For example, a body at
    // (1, 1) m moved to point (40, 20) has target (2, 1) and offset (1, 0).
    b2Vec2 target = toMetres(point);
    b2Vec2 offset = target - body->GetPosition();
    body->SetTransform(target, body->GetAngle());
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        b2Body* other = edge->other;
        if (other && other != body) other->SetTransform(other->GetPosition() + offset, other->GetAngle());
    }
}

void QVPObjectAssetCharacter::push(float x, float y) {
    if (isDirectMovement()) {
        applyControlInput({x, y});
        return;
    }
    b2Body* body = QVPObject::body();
    if (!body) return;
    // A zero velocity does not wake a sleeping body.
    if (x != 0.0f || y != 0.0f) body->SetAwake(true);
    body->SetLinearVelocity({x, y});
}

// ---- Controls -----------------------------------------------------------------

void QVPObjectAssetCharacter::jump() {
    const QVPGameplaySettings& settings = gameplay();
    // When jumps are limited to the ground, a jump needs the on-ground bit or a jump already made
    // since the last landing, which resets jumpCount_. With a counter of 2, jumps at counts 0 and
    // 1 pass and a third is refused. A zero up force refuses every jump.
    if (settings.getUpForceFromGround() && !(controlBits_ & kOnGroundBit) && jumpCount_ <= 0) return;
    int limit = static_cast<int>(settings.getUpForceCounter());
    if (limit > 0 && jumpCount_ >= limit) return;
    if (settings.getUpForce().length() == 0.0f) return;
    ++jumpCount_;
    controlBits_ |= kUpForceBit;
    upForceTime_ = 0.0f;
    if (auto asset = characterAsset()) playOnce(asset->getJumpSound(), QVSound::kOwnerGeneral);
    if (isPhysicsActive()) setState(kJumping);
    engine::Vec2 bounce = settings.getBounceForce();
    // With a bounce force that has both components non-zero, the character counts as airborne, so
    // the next ground hit runs setOnGround's landing again.
    if (bounce.x != 0.0f && bounce.y != 0.0f) controlBits_ &= ~kOnGroundBit;
}

void QVPObjectAssetCharacter::setShooting(bool shooting) {
    if (shooting) {
        controlBits_ |= kShootingBit;
        setState(kShooting);
    } else {
        controlBits_ &= ~kShootingBit;
        setState(kIdle);
    }
}

void QVPObjectAssetCharacter::setDirection(const engine::Vec2& direction) {
    // Characters on a path ignore steering altogether.
    if (hasTypeFlag(kOnPath)) return;
    direction_ = direction;
    if (direction.length() == 0.0f) {
        controlBits_ &= ~kMovingBit;
        setState(kIdle);
        return;
    }
    controlBits_ |= kMovingBit;
    setState(kTriggered);
    if (!gameplay().isImageDirection()) return;
    // The 0.1 dead zone keeps small sideways inputs from flipping the image back and forth.
    if ((direction.x > 0.1f && getScaleX() < 0.0f) || (direction.x < -0.1f && getScaleX() > 0.0f)) flipImage();
}

void QVPObjectAssetCharacter::flipImage() {
    // The fixture is rebuilt so that the body's shape matches the mirrored image. It uses the
    // current state's polygon, or else the object's collision shape as its initial shape.
    setScaleX(-getScaleX());
    if (!QVPObject::body()) return;
    if (const StateAnimation* current = currentStateAnimation(); current && current->polygon) {
        replaceFixture(*current->polygon, false);
    } else if (auto object = objectModel(); object && object->getCollisionShape()) {
        replaceFixture(*object->getCollisionShape(), true);
    }
}

void QVPObjectAssetCharacter::applyControlInput(const engine::Vec2& input) {
    controlInput_ = input;
    engine::Vec2 speed = gameplay().getMoveSpeed();
    // Per-axis scaling: a speed of (3, 2) with input (1, -0.5) gives a step of (3, -1).
    engine::Vec2 step{speed.x * input.x, speed.y * input.y};
    if (!isDirectMovement()) {
        // Inputs add up while a stick is dragged; a zero input is its release and ends the push.
        const bool released = input.x == 0.0f && input.y == 0.0f;
        setDirection(released ? engine::Vec2::ZERO : direction_ + step);
        return;
    }
    // Under direct movement the target moves by one step per input and stays there when the input
    // is released.
    controlTarget_ += step;
    if (input.x != 0.0f || input.y != 0.0f) {
        controlBits_ |= kMovingBit;
        setState(kTriggered);
    } else {
        controlBits_ &= ~kMovingBit;
        setState(kIdle);
    }
}

void QVPObjectAssetCharacter::setOnGround(bool onGround) {
    if (!onGround) {
        controlBits_ &= ~kOnGroundBit;
        return;
    }
    // A landing counts once while the on-ground bit stays set. The jump count is reset even for a
    // dying character, which gets no sound or bounce.
    if (controlBits_ & kOnGroundBit) return;
    jumpCount_ = 0;
    if (state() != kDying) {
        if (auto asset = characterAsset()) playOnce(asset->getGroundCollision(), QVSound::kOwnerWorld);
        if (gameplay().getBounceForce() != engine::Vec2::ZERO) {
            controlBits_ |= kBouncePendingBit;
            controlBits_ &= ~kUpForceBit;
        }
    }
    // The state is chosen before the bit is set, so a moving character lands in kTriggered.
    setState((controlBits_ & kMovingBit) ? kTriggered : kIdle);
    controlBits_ |= kOnGroundBit;
}

// ---- Frame --------------------------------------------------------------------

void QVPObjectAssetCharacter::update(float dt) {
    // The node follows the body before the base update. The accumulator is emptied every frame
    // before thrust adds to it and steerByVelocity reads it. A pending bounce overrides the
    // velocity thrust has just set.
    followBody();
    QVPObject::update(dt);
    velocityAccumulator_ = engine::Vec2::ZERO;
    if (QVPObject::body()) {
        applyThrust(dt);
        if (controlBits_ & kBouncePendingBit) {
            engine::Vec2 bounce = gameplay().getBounceForce();
            QVPObject::body()->SetLinearVelocity({bounce.x, bounce.y});
            controlBits_ &= ~(kBouncePendingBit | kUpForceBit);
        }
        testGround();
        applyLean();
        if (isDirectMovement()) steerByJoint(dt);
        else steerByVelocity();
        fallThrough();
    }
    if (isKillPending()) {
        setKillPending(false);
        setState(kDying);
    }
    followGameplayChanges();
}

void QVPObjectAssetCharacter::followBody() {
    b2Body* body = QVPObject::body();
    if (!body) return;
    // A body at (2, 3) m with angle 0.5 rad puts the node at (40, 60) with rotation −28.6°.
    setPosition({body->GetPosition().x * kPointsPerMetre, body->GetPosition().y * kPointsPerMetre});
    setRotation(-(body->GetAngle() * kRadiansToDegrees));
}

void QVPObjectAssetCharacter::applyThrust(float dt) {
    if (!(controlBits_ & kUpForceBit)) return;
    b2Body* body = QVPObject::body();
    engine::Vec2 up = gameplay().getUpForce();
    // The horizontal speed is kept and the vertical speed is replaced by the up force's y. The
    // whole up vector also goes into the accumulator that steerByVelocity adds on top of the
    // body's velocity.
    body->SetLinearVelocity({body->GetLinearVelocity().x, up.y});
    velocityAccumulator_ += up;
    upForceTime_ += dt;
    if (upForceTime_ >= gameplay().getUpForceDuration()) controlBits_ &= ~kUpForceBit;
}

void QVPObjectAssetCharacter::testGround() {
    b2Body* body = QVPObject::body();
    // Direct movement and a disabled body skip the test, and a thrusting character is never on the
    // ground.
    if (isDirectMovement() || !body->IsEnabled()) return;
    if (controlBits_ & kUpForceBit) {
        controlBits_ &= ~kOnGroundBit;
        return;
    }
    b2Fixture* fixture = body->GetFixtureList();
    if (!fixture || fixture->GetShape()->GetChildCount() == 0) return;
    const b2AABB& box = fixture->GetAABB(0);
    const float t = gameplay().getGroundThreshold();
    // Two diagonal rays cross under the first fixture's box, each going from t above its bottom
    // edge on one side to t below it on the other. For example, a box from (0, 0) to (2, 3) with t
    // = 0.1 gives (0, 0.1)→(2, −0.1) and (2, 0.1)→(0, −0.1). The second ray is cast only when the
    // first one misses.
    const b2Vec2 rays[2][2] = {{{box.lowerBound.x, box.lowerBound.y + t}, {box.upperBound.x, box.lowerBound.y - t}},
                               {{box.upperBound.x, box.lowerBound.y + t}, {box.lowerBound.x, box.lowerBound.y - t}}};
    QVPObjectAssetCharacterRaycastCallback ray(this);
    for (const auto& [from, to] : rays) {
        if ((to - from).LengthSquared() <= 0.0f) continue;
        body->GetWorld()->RayCast(&ray, from, to);
        if (ray.hit()) break;
    }
    auto* ground = dynamic_cast<QVPObjectAsset*>(ray.hit());
    if (!ground) {
        controlBits_ &= ~kOnGroundBit;
        return;
    }
    // The hit object always gets the contact. The character lands only on an object that applies
    // logic, has collision kind 1 and is not a decoration unit.
    ground->beginContact(this, nullptr, false);
    const auto* unit = dynamic_cast<const QVPObjectAssetUnit*>(ground);
    if (!ground->isLogicApplied() || ground->collisionKind() != 1 || (unit && unit->unitType() == kDecorationUnitType))
        return;
    beginContact(ground, nullptr, false);
    setOnGround(true);
}

void QVPObjectAssetCharacter::applyLean() {
    b2Body* body = QVPObject::body();
    const QVPGameplaySettings& settings = gameplay();
    float spin = body->GetAngularVelocity();
    const bool left = controlBits_ & kLeanLeftBit, right = controlBits_ & kLeanRightBit;
    // The check comes before the push, so one frame can pass the limit. For example, a spin of 4
    // with a left lean force of 2 becomes 6.
    if (left && spin > -kMaxLeanSpeed) {
        spin += settings.getLeftLeanForce() * leanFactor_;
        body->SetAngularVelocity(spin);
    }
    if (right && spin < kMaxLeanSpeed) {
        spin -= settings.getRightLeanForce() * leanFactor_;
        body->SetAngularVelocity(spin);
    }
    // With no lean held, the rotation scale acts as per-frame decay; a scale of 0.9 cuts the spin
    // by a tenth each frame.
    if (!left && !right) body->SetAngularVelocity(spin * settings.getRotationScale());
}

void QVPObjectAssetCharacter::steerByJoint(float dt) {
    const QVPGameplaySettings& settings = gameplay();
    if (settings.isForcedMovement()) {
        engine::Vec2 speed = settings.getMoveSpeed();
        // The game speed is scaled by dt × 60, which makes it a per-frame amount at 60 fps. A
        // speed of 2 at dt = 1/60 adds 2 points along the gameplay direction.
        controlTarget_ += engine::Vec2(direction_.x * speed.x, direction_.y * speed.y) +
                          settings.getGameplayDirection() * (settings.getGameSpeed() * dt * 60.0f);
    }
    if (controlJoint_) controlJoint_->SetTarget(toMetres(controlTarget_));
    auto asset = characterAsset();
    if (!asset || !asset->getAutoTilt()) return;
    b2Body* body = QVPObject::body();
    float speed = std::clamp(body->GetLinearVelocity().x, -kTiltSpeedLimit, kTiltSpeedLimit);
    // The target angle is −v/20 × π/2, blended 40% old and 60% new. For example, v = 10 from a
    // tilt of 0 gives 0.6 × −0.785 ≈ −0.471. The angular velocity closes the gap to that angle at
    // a rate of 20 per second.
    tiltAngle_ = tiltAngle_ * 0.4f + (speed / -kTiltSpeedLimit * kHalfPi) * 0.6f;
    body->SetAngularVelocity((tiltAngle_ - body->GetAngle()) * 20.0f);
}

void QVPObjectAssetCharacter::steerByVelocity() {
    const QVPGameplaySettings& settings = gameplay();
    b2Body* body = QVPObject::body();
    const engine::Vec2 speed = settings.getMoveSpeed();
    if (settings.getGameSpeed() != 0.0f && settings.isForcedMovement())
        velocityAccumulator_ += settings.getGameplayDirection() * settings.getGameSpeed();
    velocityAccumulator_ += {direction_.x * speed.x * kSteeringGain, direction_.y * speed.y * kSteeringGain};
    // Thrust, forced movement and steering are added to the body's own velocity and then clamped.
    // For example, a speed.x of 5 and a direction.x of 1 add 6.25, so a body vx of 2 gives 8.25,
    // clamped to 5, and an air drag of 0.9 leaves 4.5.
    engine::Vec2 velocity = velocityAccumulator_ + engine::Vec2(body->GetLinearVelocity().x, body->GetLinearVelocity().y);
    // A speed of 0 leaves its axis free.
    if (speed.x > 0.0f) velocity.x = std::clamp(velocity.x, -speed.x, speed.x);
    if (speed.y > 0.0f) velocity.y = std::clamp(velocity.y, -speed.y, speed.y);
    if (!(controlBits_ & kOnGroundBit)) {
        engine::Vec2 drag = settings.getCharacterFriction();
        velocity = {velocity.x * drag.x, velocity.y * drag.y};
    }
    body->SetLinearVelocity({velocity.x, velocity.y});
}

void QVPObjectAssetCharacter::fallThrough() {
    // A one-shot: the first fixture becomes a sensor so the body drops through, and its vertical
    // speed is set from the fall attribute in points. The first fixtures of jointed bodies become
    // sensors too.
    if (!fallPending_) return;
    fallPending_ = false;
    b2Body* body = QVPObject::body();
    if (b2Fixture* fixture = body->GetFixtureList()) fixture->SetSensor(true);
    auto asset = characterAsset();
    body->SetLinearVelocity({0.0f, (asset ? asset->getFallAttribute() : 0.0f) * kPointsPerMetre});
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next)
        if (b2Fixture* fixture = edge->other ? edge->other->GetFixtureList() : nullptr) fixture->SetSensor(true);
}

void QVPObjectAssetCharacter::followGameplayChanges() {
    const QVPGameplaySettings& settings = gameplay();
    if (settings.getBounceForce() != bounceForceSeen_) {
        bounceForceSeen_ = settings.getBounceForce();
        // Clearing the bit lets the next ground hit land again and bounce with the new force.
        controlBits_ &= ~kOnGroundBit;
    }
    b2Body* body = QVPObject::body();
    if (!body || body->IsFixedRotation() == settings.isFixedRotation()) return;
    body->SetFixedRotation(settings.isFixedRotation());
    if (!settings.isFixedRotation()) return;
    auto object = objectModel();
    // When fixed rotation is switched on, the body returns to the object's rotation at time 0,
    // converted to radians with its sign flipped; 90° becomes −1.5708.
    float rotation = object ? object->getRotationAt(0.0f, 0) : 0.0f;
    body->SetTransform(body->GetPosition(), -rotation * kDegreesToRadians);
}
