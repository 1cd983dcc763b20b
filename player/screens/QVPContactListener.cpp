/*
 * Forwards Box2D contact callbacks to the asset objects stored in the fixtures' user data: the
 * start of a contact to beginContact, its end to applyLogic and pre-solve to preSolve, each called
 * on both assets with the other one. A contact where either fixture has no asset reaches neither.
 * Pre-solve first disables a contact between a characters-only fixture and a character whose box
 * lies outside the frame of the camera that holds the edge fixture's object; a contact disabled
 * this way skips the assets' preSolve.
 */
#include "screens/QVPContactListener.h"

#include <box2d/box2d.h>

#include "objects/QVPObjectAsset.h"
#include "screens/QVPGameFieldCamera.h"

namespace {

QVPObject* objectOf(b2Fixture* fixture) {
    // The user data pointer holds the object's address.
    return fixture ? reinterpret_cast<QVPObject*>(fixture->GetUserData().pointer) : nullptr;
}

QVPObjectAsset* assetOf(b2Fixture* fixture) { return dynamic_cast<QVPObjectAsset*>(objectOf(fixture)); }

bool collidesOnlyWithCharacters(const b2Fixture* fixture) {
    // Exact equality: a mask of 2 qualifies, a mask of 3 does not.
    return fixture->GetFilterData().maskBits == QVPContactListener::kCharacterBits;
}

bool isCharacter(const b2Fixture* fixture) {
    return fixture->GetFilterData().categoryBits == QVPContactListener::kCharacterBits;
}

// False when a fixture that meets only characters touches one outside the
// frame of the camera that shows it. A fixture without an object, or an
// object outside a world, has no frame and is not tested.
bool passesFrameEdge(b2Fixture* a, b2Fixture* b) {
    b2Fixture* edge = nullptr;
    const b2Fixture* tested = nullptr;
    // The pair may come in either order; when both fixtures qualify, a is taken as the edge.
    if (collidesOnlyWithCharacters(a) && isCharacter(b)) edge = a, tested = b;
    else if (collidesOnlyWithCharacters(b) && isCharacter(a)) edge = b, tested = a;
    if (!edge) return true;
    QVPObject* owner = objectOf(edge);
    auto* camera = owner ? dynamic_cast<QVPGameFieldCamera*>(owner->worldLayer()) : nullptr;
    return !camera || camera->isInsideFrame(tested);
}

}  // namespace

void QVPContactListener::BeginContact(b2Contact* contact) {
    QVPObjectAsset* a = assetOf(contact->GetFixtureA());
    QVPObjectAsset* b = assetOf(contact->GetFixtureB());
    if (!a || !b) return;
    a->beginContact(b, contact, true);
    b->beginContact(a, contact, true);
}

void QVPContactListener::EndContact(b2Contact* contact) {
    QVPObjectAsset* a = assetOf(contact->GetFixtureA());
    QVPObjectAsset* b = assetOf(contact->GetFixtureB());
    if (!a || !b) return;
    a->applyLogic(b, contact);
    b->applyLogic(a, contact);
}

void QVPContactListener::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!passesFrameEdge(contact->GetFixtureA(), contact->GetFixtureB())) {
        // Box2D re-enables contacts each step, so the test is repeated on every pre-solve.
        contact->SetEnabled(false);
        return;
    }
    QVPObjectAsset* a = assetOf(contact->GetFixtureA());
    QVPObjectAsset* b = assetOf(contact->GetFixtureB());
    if (!a || !b) return;
    a->preSolve(b, contact, oldManifold);
    b->preSolve(a, contact, oldManifold);
}
