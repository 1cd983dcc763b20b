#pragma once

#include <box2d/b2_world_callbacks.h>

// Hands the start and end of a contact and the pre-solve step of the Box2D
// world to both 2D objects involved. Before pre-solve it applies the frame-edge test:
// a fixture that collides only with characters touches a character only
// while the character's box lies inside its camera's frame.
class QVPContactListener : public b2ContactListener {
public:
    // Fixture filter bits of characters.
    static constexpr unsigned kCharacterBits = 2;

    void BeginContact(b2Contact* contact) override;
    // The end of a contact clears what its start decided: a one-way platform that
    // let an object through is solid for it again, or it would never stand on it.
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
};
