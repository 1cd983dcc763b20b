#pragma once

#include <box2d/box2d.h>

#include "engine/math/Vec2.h"

// The bare Box2D body a benchmark compares our objects against: a kinematic
// unit box that never sleeps, placed in points.
inline b2Body* bareKinematicBox(b2World& world, const engine::Vec2& position, float metresPerPoint) {
    b2BodyDef definition;
    definition.type = b2_kinematicBody;
    definition.position.Set(position.x * metresPerPoint, position.y * metresPerPoint);
    b2Body* body = world.CreateBody(&definition);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 0.1f;
    body->CreateFixture(&fixture);
    body->SetSleepingAllowed(false);
    return body;
}
