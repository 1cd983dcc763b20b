// The screen's UI builder and the walks over its buttons.
#include <algorithm>

#include "engine/2d/Menu.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/objects/QVModelObject.h"
#include "model/objects/controls/QVModelObjectLoadingBar.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/resources/QVModelObjectButton.h"
#include "objects/QVPObjectButton.h"
#include "objects/QVPObjectLoadingBar.h"
#include "screens/QVPScreen.h"
#include "world3d/QVObjectModelHolder.h"

namespace {

using NodeMaker = engine::Node* (*)(const std::shared_ptr<QVModel>& model);

engine::Node* makeLoadingBar(const std::shared_ptr<QVModel>& model) {
    return QVPObjectLoadingBar::create(std::static_pointer_cast<QVModelObjectLoadingBar>(model));
}

// The UI object made for a child model of exactly the class; buttons, which
// any button class makes, come first and apart.
struct UiObjectRow {
    QVTypeId (*typeId)();
    NodeMaker make;
};

const UiObjectRow kUiObjectRows[] = {
    {&QVModelObjectLoadingBar::staticTypeId, &makeLoadingBar},
};

int zDepthOf(const QVModel& model) {
    auto* object = dynamic_cast<const QVBaseModelObject*>(&model);
    return object && object->zDepthAttribute() ? object->zDepthAttribute()->value() : 0;
}

bool isHidden(const QVModel& model) {
    auto* object = dynamic_cast<const QVBaseModelObject*>(&model);
    return object && object->getHidden();
}

std::shared_ptr<QVModelObjectButton> buttonModelOf(const engine::Node* item) {
    auto* holder = dynamic_cast<QVObjectModelHolder*>(item->getUserObject());
    return holder ? modelKindCast<QVModelObjectButton>(holder->model()) : nullptr;
}

}  // namespace

bool QVPScreen::buildUiObjects(const std::string& screenName, bool createObjects) {
    if (!model_) model_ = screenModelForName(screenName);
    addChild(uiLayer_, kUiLayerZOrder);
    if (createObjects && model_) {
        std::vector<std::shared_ptr<QVModelObjectButton>> buttons;
        for (const auto& child : model_->children()) {
            if (isHidden(*child)) continue;
            if (auto button = modelKindCast<QVModelObjectButton>(child)) buttons.push_back(std::move(button));
            else buildObject(child);
        }
        buildButtons(std::move(buttons));
        std::sort(updateList_.begin(), updateList_.end(),
                  [](const engine::Node* a, const engine::Node* b) { return a->getZOrder() > b->getZOrder(); });
    }
    setAnimationState(kOpening);
    for (const auto& [model, node] : objectNodes_) node->setCameraMask(getCameraMask(), true);
    uiLayer_->setCameraMask(getCameraMask(), true);
    return true;
}

void QVPScreen::buildObject(const std::shared_ptr<QVModel>& model) {
    for (const UiObjectRow& row : kUiObjectRows) {
        if (model->typeId() != row.typeId()) continue;
        if (engine::Node* node = row.make(model)) addObjectNode(model, node, zDepthOf(*model));
        return;
    }
}

void QVPScreen::addObjectNode(const std::shared_ptr<QVModel>& model, engine::Node* node, int zOrder,
                              engine::Node* parent) {
    objectNodes_[model] = node;
    (parent ? parent : uiLayer_)->addChild(node, zOrder);
    updateList_.push_back(node);
}

// Each button in a menu of its own, at the button's depth, the shallowest first.
void QVPScreen::buildButtons(std::vector<std::shared_ptr<QVModelObjectButton>> buttons) {
    std::sort(buttons.begin(), buttons.end(),
              [](const auto& a, const auto& b) { return zDepthOf(*a) < zDepthOf(*b); });
    for (const auto& model : buttons) {
        engine::Menu* menu = engine::Menu::create(model->getBlockTouch());
        menu->setAnchorPoint(engine::Vec2::ZERO);
        menu->setPosition(engine::Vec2::ZERO);
        menu->setTag(kMenuTag);
        QVPObjectButton* button = QVPObjectButton::create(model, this);
        if (!button) continue;
        objectNodes_[model] = button;
        updateList_.push_back(button);
        menu->addChild(button, 0);
        uiLayer_->addChild(menu, zDepthOf(*model));
    }
}

void QVPScreen::forEachButton(const std::function<void(QVPObjectButton*, const QVModelObjectButton&)>& visit) const {
    for (engine::Node* child : uiLayer_->getChildren()) {
        if (child->getTag() != kMenuTag) continue;
        for (engine::Node* item : child->getChildren()) {
            auto* button = dynamic_cast<QVPObjectButton*>(item);
            std::shared_ptr<QVModelObjectButton> model = buttonModelOf(item);
            if (button && model) visit(button, *model);
        }
    }
}

QVPObjectButton* QVPScreen::findButton(const std::string& action) const {
    QVPObjectButton* found = nullptr;
    forEachButton([&](QVPObjectButton* button, const QVModelObjectButton& model) {
        if (!found && model.getAction() == action) found = button;
    });
    return found;
}

std::vector<engine::MenuItem*> QVPScreen::findButtons(const std::string& key) {
    std::vector<engine::MenuItem*> found;
    forEachButton([&](QVPObjectButton* button, const QVModelObjectButton& model) {
        if (model.getAction() == key) found.push_back(button);
    });
    return found;
}

void QVPScreen::bindButtonsByAction(const std::string& action, const engine::MenuItem::Callback& handler) {
    for (engine::MenuItem* button : findButtons(action)) button->setCallback(handler);
}

void QVPScreen::bindPressHandlersByAction(const std::string& action,
                                          const std::function<void(QVPObjectButton*)>& press,
                                          const std::function<void(QVPObjectButton*)>& release) {
    for (engine::MenuItem* item : findButtons(action))
        static_cast<QVPObjectButton*>(item)->setPressHandlers(press, release);
}
