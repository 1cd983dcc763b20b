#pragma once

#include <memory>

class QVModelAnimation;
class QVModelPolygon;
class QVModelSound;
class QVPAnimationObject;
class QVPObject;
class QVPInputController;
class QVComponent;
class QVPObjectAsset;
class QVSound;

// What the components of 2D assets share.

// The keys of a 2D asset's state animations; the smallest present key shows.
enum QVStateAnimationKey { kDamageAnimationKey = 0, kJumpAnimationKey = 2, kRotationAnimationKey = 3, kMoveAnimationKey = 4 };

// Whether the object is dying or removed: nothing starts on such an owner.
bool isDyingOrRemoved(const QVPObject& owner);
// The input controller, retained by a component that listens to it.
QVPInputController* retainedInputController();
// Removes the component's listeners from the controller, releases it and clears the pointer.
void stopListening(QVPInputController*& controller, const QVComponent* listener);
// A node of the animation for the owner at the owner's z order, retained and
// hidden; none without an owner or when the animation has no objects.
QVPAnimationObject* makeOwnerAnimation(const std::shared_ptr<QVModelAnimation>& animation, QVPObjectAsset* owner);
// Releases the node and clears the pointer.
void releaseAnimation(QVPAnimationObject*& node);
// The collision shape of the owner's placed asset, none without one.
std::shared_ptr<QVModelPolygon> ownCollisionShape(const QVPObjectAsset& owner);
// A player of the sound with the world's owner key, none without a sound.
std::unique_ptr<QVSound> makeSoundPlayer(const std::shared_ptr<QVModelSound>& sound);
