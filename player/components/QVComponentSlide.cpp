#include "components/QVComponentSlide.h"

#include <box2d/box2d.h>

#include "app/QVSound.h"
#include "components/QVAssetComponentSupport.h"
#include "model/components/movement/QVModelComponentSlide.h"
#include "model/resources/shapes/QVModelPolygon.h"
#include "objects/QVPAnimationObject.h"
#include "objects/QVPObjectAsset.h"
#include "screens/QVPInputController.h"

namespace {

// A fixture of the polygon at the owner's scale with the owner as its user data; none when the
// polygon makes no shape. The shape, when asked for, keeps a copy of the fixture's.
b2Fixture* createOwnerFixture(QVPObjectAsset& owner, const QVModelPolygon& polygon,
                              std::unique_ptr<b2Shape>* shape = nullptr) {
    QVModelPolygon::FixtureDefinition fixture = polygon.createShape(owner.getScaleX(), owner.getScaleY());
    if (!fixture.shape) return nullptr;
    fixture.definition.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<QVPObject*>(&owner));
    b2Fixture* made = owner.body()->CreateFixture(&fixture.definition);
    if (shape) *shape = std::move(fixture.shape);
    return made;
}

bool sameShape(const b2Shape& a, const b2Shape& b) {
    if (a.GetType() != b.GetType() || a.m_radius != b.m_radius) return false;
    if (a.GetType() == b2Shape::e_circle)
        return static_cast<const b2CircleShape&>(a).m_p == static_cast<const b2CircleShape&>(b).m_p;
    if (a.GetType() != b2Shape::e_polygon) return true;
    const auto& p = static_cast<const b2PolygonShape&>(a);
    const auto& q = static_cast<const b2PolygonShape&>(b);
    if (p.m_count != q.m_count) return false;
    for (int i = 0; i < p.m_count; ++i)
        if (!(p.m_vertices[i] == q.m_vertices[i])) return false;
    return true;
}

}  // namespace

QVComponentSlide::QVComponentSlide() = default;

QVComponentSlide::~QVComponentSlide() {
    stopListening(controller_, this);
    releaseAnimation(animation_);
}

const QVModelComponentSlide* QVComponentSlide::slideModel() const {
    return modelCast<QVModelComponentSlide>(model()).get();
}

void QVComponentSlide::init(const std::shared_ptr<QVModelComponent>& model) {
    QVComponent::init(model);
    const QVModelComponentSlide* slide = slideModel();
    if (!slide) return;
    soundPlayer_ = makeSoundPlayer(slide->slideSound());
    if (slide->event() != "kEventButton") return;
    controller_ = retainedInputController();
    controller_->addKeyListener(QVPInputController::kActionButtonPress, this, [this](engine::Node*) { startSlide(); }, 0);
    controller_->addKeyListener(QVPInputController::kActionButtonRelease, this, [this](engine::Node*) { endSlide(); }, 0);
}

void QVComponentSlide::setOwnerAsset(QVPObjectAsset* owner) {
    QVComponent::setOwnerAsset(owner);
    if (!slideModel()) return;
    animation_ = makeOwnerAnimation(slideModel()->animation(), owner);
    if (animation_) owner->addChild(animation_);
}

void QVComponentSlide::startSlide() {
    QVPObjectAsset* owner = ownerAsset();
    if (!owner || isDyingOrRemoved(*owner)) return;
    slideWanted_ = true;
    if (owner->isPhysicsActive()) beginSlide();
}

void QVComponentSlide::beginSlide() {
    QVPObjectAsset* owner = ownerAsset();
    QVComponent::setEnabled(true);
    owner->setPhysicsActive(false);
    owner->setVisible(true);
    b2Body* body = owner->body();
    std::shared_ptr<QVModelPolygon> shape = slideModel()->collisionShape();
    // Without a slide shape the body keeps its own: a body without fixtures would fall through everything.
    if (!body || !body->GetFixtureList() || !shape || !shape->canCreateShape(owner->getScaleX(), owner->getScaleY()))
        return;
    body->DestroyFixture(body->GetFixtureList());
    slideFixture_ = createOwnerFixture(*owner, *shape, &slideShape_);
    // The sound goes with the slide shape: a slide without one changes nothing to hear.
    if (soundPlayer_) soundPlayer_->play(false, false);
}

// The body's allocator may give a fixture made after the slide's was destroyed
// the same address, so the address alone does not tell; the shape does.
bool QVComponentSlide::slideFixtureAttached() const {
    const b2Body* body = ownerAsset() ? ownerAsset()->body() : nullptr;
    if (!body || !slideFixture_ || !slideShape_) return false;
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        if (fixture == slideFixture_) return sameShape(*fixture->GetShape(), *slideShape_);
    return false;
}

void QVComponentSlide::endSlide() {
    slideWanted_ = false;
    if (soundPlayer_) soundPlayer_->stop();
    QVPObjectAsset* owner = ownerAsset();
    if (!isEnabled() || !owner) return;
    QVComponent::setEnabled(false);
    owner->setPhysicsActive(true);
    owner->setVisible(false);
    const bool attached = slideFixtureAttached();
    if (attached) owner->body()->DestroyFixture(slideFixture_);
    slideFixture_ = nullptr;
    slideShape_.reset();
    // Only the fixture this slide took away comes back; another's replacement stays.
    if (!attached) return;
    if (std::shared_ptr<QVModelPolygon> own = ownCollisionShape(*owner)) createOwnerFixture(*owner, *own);
}

void QVComponentSlide::update(float) {
    if (animation_) animation_->setVisible(isEnabled());
    QVPObjectAsset* owner = ownerAsset();
    if (!isEnabled() && owner && owner->isPhysicsActive() && slideWanted_) beginSlide();
}

void QVComponentSlide::onOwnerStateChanged() {
    QVPObjectAsset* owner = ownerAsset();
    if (!owner || !isDyingOrRemoved(*owner)) return;
    if (isEnabled()) {
        slideWanted_ = false;
        QVComponent::setEnabled(false);
        if (animation_) animation_->setVisible(false);
    }
    if (soundPlayer_) soundPlayer_->stop();
}
