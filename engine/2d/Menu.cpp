/*
 * Turns touches into presses of the menu's items. onTouchBegan moves state_ from WAITING to
 * TRACKING_TOUCH when itemForTouch finds an item. onTouchMoved swaps the selection as the touch
 * crosses items seen through the same camera. onTouchEnded or onTouchCancelled return to WAITING,
 * and only an ended touch activates the held item. The listener is made once in
 * initWithSwallowTouches and removed in the destructor, while removeChild, onEnter and onExit
 * reset selectedItem_ and state_ so that no stale selection survives.
 */
#include "engine/2d/Menu.h"

#include "engine/2d/MenuItem.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Touch.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace engine {

Menu* Menu::create() {
    return create(true);
}

Menu* Menu::create(bool swallowTouches) {
    auto* menu = new Menu();
    menu->initWithSwallowTouches(swallowTouches);
    menu->autorelease();
    return menu;
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = create(true);
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

bool Menu::init() {
    return initWithSwallowTouches(true);
}

bool Menu::initWithSwallowTouches(bool swallowTouches) {
    Layer::init();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    // Centred on the window, as menus are laid out around its middle.
    Size size = getContentSize();
    setPosition(size.width / 2.0f, size.height / 2.0f);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // The guard makes a second init call keep the listener already registered, so re-initialising
    // only changes swallowing below.
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->retain();
        listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    }
    listener_->setSwallowTouches(swallowTouches);
    return true;
}

Menu::~Menu() {
    if (listener_) {
        // Removed from the dispatcher first, as its callbacks call into this menu and must not
        // fire after it is gone.
        getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
    }
}

bool Menu::isSwallowTouches() const {
    return listener_ && listener_->isSwallowTouches();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Removing the held item mid-touch drops the selection and returns to WAITING, so the state
    // checks ignore the rest of that touch's events.
    if (child == selectedItem_) {
        selectedItem_ = nullptr;
        state_ = State::WAITING;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::onEnter() {
    Layer::onEnter();
    state_ = State::WAITING;
}

void Menu::onExit() {
    if (state_ == State::TRACKING_TOUCH) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_ = nullptr;
        state_ = State::WAITING;
    }
    Layer::onExit();
}

bool Menu::isShown() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(Touch* touch, const Camera* camera) const {
    // Later children are drawn on top, so they are tested first.
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local;
        // The item is skipped when the touch cannot be projected onto its plane through this
        // camera; otherwise local is in the item's own space.
        if (!camera->screenPointToNodePlane(touch->getLocation(), item->getNodeToWorldTransform(), &local)) continue;
        const Size& size = item->getContentSize();
        // The test uses the content rectangle from the item's origin, so the anchor does not
        // matter: a 100 x 40 item is hit at local (50, 20) but not at (120, 20).
        if (Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

MenuItem* Menu::itemForTouch(Touch* touch, Camera** camera) {
    Scene* scene = getScene();
    if (!scene) return nullptr;
    const auto& cameras = scene->getCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        // A camera counts only when it is visible and its flag bit is set in the menu's camera
        // mask: mask 0b101 accepts flag 0b100 and skips 0b010.
        if (!(*it)->isVisible() || !(getCameraMask() & static_cast<unsigned short>((*it)->getCameraFlag())))
            continue;
        if (MenuItem* item = itemAt(touch, *it)) {
            *camera = *it;
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (state_ != State::WAITING || !enabled_ || !isShown()) return false;
    Camera* camera = nullptr;
    MenuItem* item = itemForTouch(touch, &camera);
    if (!item) return false;
    selectedItem_ = item;
    selectedWithCamera_ = camera;
    state_ = State::TRACKING_TOUCH;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (state_ != State::TRACKING_TOUCH) return;
    Scene* scene = getScene();
    bool cameraStillThere = false;
    if (scene)
        for (Camera* c : scene->getCameras()) cameraStillThere = cameraStillThere || c == selectedWithCamera_;
    MenuItem* item = cameraStillThere ? itemAt(touch, selectedWithCamera_) : nullptr;
    // Moving off every item leaves selectedItem_ null while the state is still TRACKING_TOUCH, so
    // moving back onto an item selects it again.
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (state_ != State::TRACKING_TOUCH) return;
    // State and selection are cleared before activation, so the callback sees a WAITING menu.
    state_ = State::WAITING;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item) return;
    // Activation may remove the item, or this menu, from the scene.
    retain();
    item->retain();
    item->unselected();
    item->activate();
    item->release();
    release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (state_ != State::TRACKING_TOUCH) return;
    state_ = State::WAITING;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

}  // namespace engine
