// The screen's UI builder and the walks over its buttons.
#include <algorithm>

#include "app/QVPSettingsController.h"
#include "engine/2d/Menu.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/objects/QVModelObject.h"
#include "model/objects/QVModelObjectEntityProxy.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/controls/QVModelObjectAccelerometer.h"
#include "model/objects/controls/QVModelObjectCharacterSelector.h"
#include "model/objects/controls/QVModelObjectEventObserver.h"
#include "model/objects/controls/QVModelObjectLoadingBar.h"
#include "model/objects/controls/QVModelObjectManipulator.h"
#include "model/objects/controls/QVModelObjectSwipeControl.h"
#include "model/objects/controls/QVModelObjectUnlocker.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/resources/QVModelObjectButton.h"
#include "objects/QVPObjectAccelerometer.h"
#include "objects/QVPObjectButton.h"
#include "objects/QVPObjectButtonJoystick.h"
#include "objects/QVPObjectCharacterSelector.h"
#include "objects/QVPObjectEventObserver.h"
#include "objects/QVPObjectSwipeControl.h"
#include "objects/QVPObjectImage.h"
#include "objects/QVPObjectLoadingBar.h"
#include "objects/QVPObjectText.h"
#include "screens/QVPEntityProxyObject.h"
#include "screens/QVPScreen.h"
#include "world3d/QVObjectModelHolder.h"

// One screen's build: the screen the rows add nodes to, and the button
// models set aside for their menus.
struct QVPUiObjectBuild {
    // A reference to the screen being built, so a build lives only inside the buildUiObjects call
    // that makes it.
    QVPScreen& screen;
    // Kept in the order the screen model lists its children; buildButtons sorts them by depth
    // later.
    std::vector<std::shared_ptr<QVModelObjectButton>> buttons;

    // Puts the node in the screen at the model's depth.
    void addNode(const std::shared_ptr<QVModel>& model, engine::Node* node, int zDepth) {
        // Goes through addObjectNode, which also records the node under its model and adds it to
        // the screen's update list.
        screen.addObjectNode(model, node, zDepth);
    }
};

namespace {

using NodeMaker = engine::Node* (*)(const std::shared_ptr<QVModel>& model);
using RowBuild = void (*)(QVPUiObjectBuild& build, const std::shared_ptr<QVModel>& model);

// Models that are not base model objects, and objects without a depth attribute, sit at depth 0:
// an image whose depth attribute holds 3 gets 3, and a model with no such attribute gets 0.
int zDepthOf(const QVModel& model) {
    auto* object = dynamic_cast<const QVBaseModelObject*>(&model);
    return object && object->zDepthAttribute() ? object->zDepthAttribute()->value() : 0;
}

// Only base model objects can be hidden; any other child model is always offered to the rows.
bool isHidden(const QVModel& model) {
    auto* object = dynamic_cast<const QVBaseModelObject*>(&model);
    return object && object->getHidden();
}

// Buttons wait until every other object is made: they go into menus by depth.
void setButtonAside(QVPUiObjectBuild& build, const std::shared_ptr<QVModel>& model) {
    // The cast relies on the first row having matched by kind, so only models of the button kind
    // reach here.
    build.buttons.push_back(std::static_pointer_cast<QVModelObjectButton>(model));
}

// One instantiation per maker gives each row a plain function with no captured state; a maker that
// returns null adds nothing to the screen.
template <NodeMaker make>
void addNode(QVPUiObjectBuild& build, const std::shared_ptr<QVModel>& model) {
    if (engine::Node* node = make(model)) build.addNode(model, node, zDepthOf(*model));
}

// Texts lay themselves out once they hang in the screen.
template <NodeMaker make>
void addUpdatedNode(QVPUiObjectBuild& build, const std::shared_ptr<QVModel>& model) {
    engine::Node* node = make(model);
    if (!node) return;
    build.addNode(model, node, zDepthOf(*model));
    // Zero time passes in this call: it only lets the text lay itself out now that it has a
    // parent, before the first frame.
    node->update(0.0f);
}

// Unlockers make no node: their rules run each time the screen is built.
void applyUnlocker(QVPUiObjectBuild&, const std::shared_ptr<QVModel>& model) {
    auto unlocker = std::static_pointer_cast<QVModelObjectUnlocker>(model);
    // Each index the unlocker hands over is stored and the settings are saved at once, so they are
    // saved once per character unlocked.
    unlocker->unlockCharacters([](std::uint32_t index) {
        QVPSettingsController* settings = QVPSettingsController::getInstance();
        settings->unlockCharacter(index);
        settings->save();
    });
    unlocker->unlockButtons();
}

engine::Node* makeImage(const std::shared_ptr<QVModel>& model) {
    return QVPObjectImage::create(std::static_pointer_cast<QVModelObjectImage>(model), 1.0f, true);
}

engine::Node* makeText(const std::shared_ptr<QVModel>& model) {
    return QVPObjectText::create(std::static_pointer_cast<QVModelObjectLabel>(model));
}

engine::Node* makeJoystick(const std::shared_ptr<QVModel>& model) {
    return QVPObjectButtonJoystick::create(std::static_pointer_cast<QVModelObjectManipulator>(model));
}

engine::Node* makeEventObserver(const std::shared_ptr<QVModel>& model) {
    return QVPObjectEventObserver::create(std::static_pointer_cast<QVModelObjectEventObserver>(model));
}

engine::Node* makeCharacterSelector(const std::shared_ptr<QVModel>& model) {
    return QVPObjectCharacterSelector::create(std::static_pointer_cast<QVModelObjectCharacterSelector>(model));
}

engine::Node* makeSwipeControl(const std::shared_ptr<QVModel>& model) {
    // Made with new rather than a create function, then autoreleased, so the reference new gives
    // is dropped at the engine's autorelease point unless the layer it is added to keeps it.
    auto* control = new QVPObjectSwipeControl(std::static_pointer_cast<QVModelObjectSwipeControl>(model));
    control->autorelease();
    return control;
}

// The one accelerometer takes the screen's model and makes no node.
void handToAccelerometer(QVPUiObjectBuild&, const std::shared_ptr<QVModel>& model) {
    // The accelerometer is a single instance, so the model handed over by the latest screen
    // replaces any earlier screen's.
    QVPObjectAccelerometer::getInstance()->setModel(std::static_pointer_cast<QVModelObjectAccelerometer>(model));
}

engine::Node* makeLoadingBar(const std::shared_ptr<QVModel>& model) {
    return QVPObjectLoadingBar::create(std::static_pointer_cast<QVModelObjectLoadingBar>(model));
}

// Kind matches the class and every class derived from it; Exact matches the class itself only.
enum class Match { Kind, Exact };

// What the builder makes of a child model: the first row that matches
// decides, buttons by kind and the rest by exact class.
struct UiObjectRow {
    Match match;
    QVTypeId (*typeId)();
    RowBuild build;

    bool matches(const QVModel& model) const {
        // A class derived from QVModelObjectButton matches the first row, while a class derived
        // from QVModelObjectImage matches no Exact row and is not built at all.
        return match == Match::Kind ? model.isKindOf(typeId()) : model.typeId() == typeId();
    }
};

// Row order matters: the button row comes first, so any button kind goes aside before the exact
// rows are tried.
const UiObjectRow kUiObjectRows[] = {
    {Match::Kind, &QVModelObjectButton::staticTypeId, &setButtonAside},
    {Match::Exact, &QVModelObjectImage::staticTypeId, &addNode<&makeImage>},
    {Match::Exact, &QVModelObjectManipulator::staticTypeId, &addNode<&makeJoystick>},
    {Match::Exact, &QVModelObjectAccelerometer::staticTypeId, &handToAccelerometer},
    {Match::Exact, &QVModelObjectEventObserver::staticTypeId, &addNode<&makeEventObserver>},
    {Match::Exact, &QVModelObjectCharacterSelector::staticTypeId, &addNode<&makeCharacterSelector>},
    {Match::Exact, &QVModelObjectLabel::staticTypeId, &addUpdatedNode<&makeText>},
    {Match::Exact, &QVModelObjectLoadingBar::staticTypeId, &addNode<&makeLoadingBar>},
    {Match::Exact, &QVModelObjectUnlocker::staticTypeId, &applyUnlocker},
    {Match::Exact, &QVModelObjectSwipeControl::staticTypeId, &addNode<&makeSwipeControl>},
    {Match::Exact, &QVModelObjectEntityProxy::staticTypeId, &addNode<&makeEntityProxyObject>},
};

// Stops at the first row that matches; a child model that no row matches is skipped with nothing
// logged.
void buildObject(QVPUiObjectBuild& build, const std::shared_ptr<QVModel>& model) {
    for (const UiObjectRow& row : kUiObjectRows) {
        if (!row.matches(*model)) continue;
        if (row.build) row.build(build, model);
        return;
    }
}

// Null when the item carries no model holder as its user object.
std::shared_ptr<QVModelObjectButton> buttonModelOf(const engine::Node* item) {
    auto* holder = dynamic_cast<QVObjectModelHolder*>(item->getUserObject());
    return holder ? modelKindCast<QVModelObjectButton>(holder->model()) : nullptr;
}

}  // namespace

// The screen model is looked up by name only when none is set yet, and the UI layer is added
// whether or not objects are built; the method always answers true.
bool QVPScreen::buildUiObjects(const std::string& screenName, bool createObjects) {
    if (!model_) model_ = screenModelForName(screenName);
    addChild(uiLayer_, kUiLayerZOrder);
    if (createObjects && model_) {
        QVPUiObjectBuild build{*this, {}};
        for (const auto& child : model_->children())
            if (!isHidden(*child)) buildObject(build, child);
        buildButtons(std::move(build.buttons));
        // The update list runs from the highest z-order down: nodes at z-orders 5, 2 and 0 are
        // updated in that order.
        std::sort(updateList_.begin(), updateList_.end(),
                  [](const engine::Node* a, const engine::Node* b) { return a->getZOrder() > b->getZOrder(); });
    }
    setAnimationState(kOpening);
    // Runs after every node exists, buttons included, since buildButtons also records them in
    // objectNodes_.
    for (const auto& [model, node] : objectNodes_) {
        node->setCameraMask(getCameraMask(), true);
        startEntityProxyObject(node);
    }
    // Recursive, so the button menus in the layer take the camera mask too.
    uiLayer_->setCameraMask(getCameraMask(), true);
    return true;
}

void QVPScreen::addObjectNode(const std::shared_ptr<QVModel>& model, engine::Node* node, int zOrder,
                              engine::Node* parent) {
    // Keyed by model: the same model added twice keeps only the later node in the map, though both
    // stay in the update list.
    objectNodes_[model] = node;
    (parent ? parent : uiLayer_)->addChild(node, zOrder);
    updateList_.push_back(node);
}

// Each button in a menu of its own, at the button's depth, the shallowest first.
void QVPScreen::buildButtons(std::vector<std::shared_ptr<QVModelObjectButton>> buttons) {
    // std::sort is not stable, so buttons at the same depth may end up in any order relative to
    // each other.
    std::sort(buttons.begin(), buttons.end(),
              [](const auto& a, const auto& b) { return zDepthOf(*a) < zDepthOf(*b); });
    for (const auto& model : buttons) {
        // A menu per button lets each button sit at its own depth in the layer; the model's
        // block-touch flag goes to the menu.
        engine::Menu* menu = engine::Menu::create(model->getBlockTouch());
        menu->setAnchorPoint(engine::Vec2::ZERO);
        menu->setPosition(engine::Vec2::ZERO);
        // The tag is how forEachButton tells these menus from the layer's other children.
        menu->setTag(kMenuTag);
        QVPObjectButton* button = QVPObjectButton::create(model, this);
        // A button that cannot be made gets no entry in the map or the update list, and its menu
        // is not added to the layer.
        if (!button) continue;
        objectNodes_[model] = button;
        updateList_.push_back(button);
        menu->addChild(button, 0);
        uiLayer_->addChild(menu, zDepthOf(*model));
    }
}

// Looks only at the layer's direct children tagged as menus, then at their items; an item is
// visited only when it is a QVPObjectButton and carries a button model.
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

// The first match in the layer's child order wins; null when no button has that action.
QVPObjectButton* QVPScreen::findButton(const std::string& action) const {
    QVPObjectButton* found = nullptr;
    forEachButton([&](QVPObjectButton* button, const QVModelObjectButton& model) {
        if (!found && model.getAction() == action) found = button;
    });
    return found;
}

// Every button with that action, in the layer's child order; empty when none has it.
std::vector<engine::MenuItem*> QVPScreen::findButtons(const std::string& key) {
    std::vector<engine::MenuItem*> found;
    forEachButton([&](QVPObjectButton* button, const QVModelObjectButton& model) {
        if (model.getAction() == key) found.push_back(button);
    });
    return found;
}

void QVPScreen::bindButtonsByAction(const std::string& action, const engine::MenuItem::Callback& handler) {
    // Replaces the callback of each matching button; no match changes nothing.
    for (engine::MenuItem* button : findButtons(action)) button->setCallback(handler);
}

void QVPScreen::bindPressHandlersByAction(const std::string& action,
                                          const std::function<void(QVPObjectButton*)>& press,
                                          const std::function<void(QVPObjectButton*)>& release) {
    // The static_cast relies on findButtons collecting only QVPObjectButton items.
    for (engine::MenuItem* item : findButtons(action))
        static_cast<QVPObjectButton*>(item)->setPressHandlers(press, release);
}
