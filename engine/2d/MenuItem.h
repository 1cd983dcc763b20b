#pragma once

#include <functional>

#include "engine/math/Rect.h"
#include "engine/scene/Node.h"

namespace engine {

// Something a menu can press: selected while a touch holds it, activated when
// the touch ends on it. selected, unselected and activate are the hooks
// subclasses override. Anchored at its centre.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(const Callback& callback = nullptr);

    // Calls the callback with this item when the item is enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    void setCallback(const Callback& callback) { callback_ = callback; }
    const Callback& getCallback() const { return callback_; }
    // A member function of a target object, called with this item.
    template <class T>
    void setTarget(T* target, void (T::*selector)(Ref*)) {
        callback_ = target && selector ? Callback([target, selector](Ref* item) { (target->*selector)(item); })
                                       : Callback();
    }

    // The content rectangle in the parent's space.
    Rect rect() const;

protected:
    MenuItem();

    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A menu item shown by three images: normal, selected (while pressed) and
// disabled. The images become children at the item's origin; a missing
// selected or disabled image shows the normal one.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const Callback& callback = nullptr);

    // Replaces the images (and the callback); may be called again later.
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
