/*
 * Gives a layer the window's size and wires up its input. Enabling touch or keys creates a
 * listener whose lambdas forward to the layer's virtual handlers, retains it and registers it with
 * the dispatcher at the layer's scene-graph priority. The listener pointers are the only record of
 * what is enabled, so disabling drops the listener and nulls the pointer, and the destructor drops
 * whatever is left. The touch mode chooses the listener type, ALL_AT_ONCE by default, and the
 * swallow setting is stored so that a one-by-one listener gets it when it is created.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

Layer::Layer() {
    // With the anchor ignored for position, Node puts the content's origin at the position, while
    // the centred anchor stays the pivot for rotation and scale.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer::~Layer() {
    // Removing both listeners here keeps the dispatcher from calling lambdas that hold this
    // layer's this pointer after the layer is gone.
    dropListener(touchListener_);
    dropListener(keyboardListener_);
}

bool Layer::init() {
    // Takes the window size at init time; later window changes do not resize the layer.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// Takes the member by reference so it can clear the pointer after releasing the retain that
// registration took, which makes the isTouchEnabled or isKeyboardEnabled check report false.
void Layer::dropListener(EventListener*& listener) {
    if (!listener) return;
    getEventDispatcher()->removeEventListener(listener);
    listener->release();
    listener = nullptr;
}

void Layer::setTouchEnabled(bool enabled) {
    // Enabling twice would register a second listener and lose the first, so a call that matches
    // the current state does nothing.
    if (enabled == isTouchEnabled()) return;
    if (enabled) registerTouchListener();
    else dropListener(touchListener_);
}

void Layer::setTouchMode(Touch::DispatchMode mode) {
    if (mode == touchMode_) return;
    touchMode_ = mode;
    // The two modes use different listener types, so a live listener is replaced rather than
    // changed; with no listener, only the stored mode changes.
    if (!touchListener_) return;
    dropListener(touchListener_);
    registerTouchListener();
}

void Layer::setSwallowsTouches(bool swallows) {
    swallowsTouches_ = swallows;
    // The static_cast depends on the listener matching touchMode_, which holds because a mode
    // change always re-registers the listener.
    if (touchListener_ && touchMode_ == Touch::DispatchMode::ONE_BY_ONE)
        static_cast<EventListenerTouchOneByOne*>(touchListener_)->setSwallowTouches(swallows);
}

// The create calls return autoreleased listeners; the retain below keeps each one until
// dropListener releases it.
void Layer::registerTouchListener() {
    if (touchMode_ == Touch::DispatchMode::ALL_AT_ONCE) {
        auto* l = EventListenerTouchAllAtOnce::create();
        l->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
        l->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
        l->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
        l->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
        touchListener_ = l;
    } else {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallowsTouches_);
        // In one-by-one mode the return value of onTouchBegan goes back to the dispatcher; the
        // other handlers return nothing.
        l->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        touchListener_ = l;
    }
    touchListener_->retain();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == isKeyboardEnabled()) return;
    if (!enabled) {
        dropListener(keyboardListener_);
        return;
    }
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [this](KeyCode key, Event* e) { onKeyPressed(key, e); };
    l->onKeyReleased = [this](KeyCode key, Event* e) { onKeyReleased(key, e); };
    keyboardListener_ = l;
    keyboardListener_->retain();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboardListener_, this);
}

// The default handlers do nothing, and onTouchBegan claims no touch.
bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
void Layer::onKeyPressed(KeyCode, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

}  // namespace engine
