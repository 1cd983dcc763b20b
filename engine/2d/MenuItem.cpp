/*
 * Holds an item's callback and its enabled and selected flags, while the menu drives selected,
 * unselected and activate. MenuItemSprite adds three image children and calls
 * updateImagesVisibility after any change of image, selection or enabled state, so the image for
 * the current state is the one shown.
 */
#include "engine/2d/MenuItem.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

MenuItem* MenuItem::create(const Callback& callback) {
    auto* item = new MenuItem();
    item->callback_ = callback;
    item->autorelease();
    return item;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item from its menu.
    retain();
    // Copied so that a callback which replaces callback_ does not destroy the function while it
    // runs.
    Callback callback = callback_;
    callback(this);
    release();
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

Rect MenuItem::rect() const {
    const Size& size = getContentSize();
    const Vec2& anchor = getAnchorPoint();
    // With position (100, 50), size 40 x 20 and anchor (0.5, 0.5), this gives x 80, y 40, 40 x 20.
    return Rect(getPosition().x - size.width * anchor.x, getPosition().y - size.height * anchor.y, size.width,
                size.height);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    auto* item = new MenuItemSprite();
    item->initWithNormalSprite(normal, selected, disabled, callback);
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    callback_ = callback;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same image again is a no-op rather than a remove and re-add.
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (!image) return;
    if (image->getParent()) image->removeFromParentAndCleanup(false);
    addChild(image);
    // Anchored bottom-left at the item's origin, so the image covers the item's content area,
    // whose size setNormalImage takes from the normal image.
    image->setAnchorPoint(Vec2(0.0f, 0.0f));
    image->setPosition(0.0f, 0.0f);
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    setContentSize(normal_ ? normal_->getContentSize() : Size::ZERO);
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // The selected image needs the item enabled. When the item is disabled with no disabled image,
    // or selected with no selected image, the normal image stays shown.
    bool showSelected = selected_ && enabled_ && selectedImage_;
    bool showDisabled = !enabled_ && disabled_;
    if (normal_) normal_->setVisible(!showSelected && !showDisabled);
    if (selectedImage_) selectedImage_->setVisible(showSelected);
    if (disabled_) disabled_->setVisible(showDisabled);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

}  // namespace engine
