/*
 * Routes input from a keyboard listener, on-screen controls and bound buttons to screens,
 * characters, linker motors, key listeners and spawn-triggered units, through one process-wide
 * controller whose pointer lives in a function-local static. Key events go through forwardKey to
 * keyDown and keyUp, which try the buttons bound to the key on the UI screen in front, then map
 * released codes to back, highlight moves or presses. pressAction and releaseAction keep a list of
 * held actions, from which the summed character direction and the linker motor speeds are
 * recomputed on each change. The controller retains the characters it drives and, in update,
 * blends their positions into a weighted focus point.
 */
#include "screens/QVPInputController.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <optional>

#include "app/QVKeyCodeTable.h"
#include "base/debugLog.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/platform/KeyCode.h"
#include "engine/scene/Scene.h"
#include "model/QVModelController.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "objects/QVPObjectAssetCharacter.h"
#include "objects/QVPObjectButton.h"
#include "screens/QVEventListenerRemoval.h"
#include "screens/QVPGameplaySettings.h"
#include "screens/QVPScreenUi.h"
#include "screens/QVPScreenUiController.h"
#include "world3d/QVObjectModelHolder.h"
#include "world3d/QVScreenScene3D.h"

namespace {

constexpr int kDyingState = QVPObject::kDying;
// A character leaving play in its own way: it takes no new focus record either.
constexpr int kLeavingState = 9;
// Turns Box2D metres into points in getCharactersBounds: a 2 by 3 metre box becomes 40 by 60
// points.
constexpr float kPointsPerMetre = 20.0f;
// The engine code on which keyDown calls back.
constexpr int kEngineBackspace = 7;

// getInstance fills this pointer and destroyInstance clears it before releasing the controller, so
// forwardKey then finds no controller.
QVPInputController*& instance() {
    static QVPInputController* controller = nullptr;
    return controller;
}

// The one keyboard listener, kept so destroyInstance can remove and release it.
engine::EventListenerKeyboard*& keyboardListener() {
    static engine::EventListenerKeyboard* listener = nullptr;
    return listener;
}

// The lists are static and belong to no controller instance, so bindings outlive destroyInstance;
// the buttons in them are not retained.
std::map<int, std::vector<QVPObjectButton*>>& boundButtonLists() {
    static std::map<int, std::vector<QVPObjectButton*>> lists;
    return lists;
}

// The listener calls whichever controller is current; a key that replaces the
// controller lets the old one finish its handling first.
void forwardKey(engine::KeyCode code, bool pressed) {
    QVPInputController* controller = instance();
    if (!controller) return;
    controller->retain();
    if (pressed) controller->keyDown(static_cast<int>(code));
    else controller->keyUp(static_cast<int>(code));
    controller->release();
}

struct ReleasedKey {
    int engineCode;
    int virtualKey;  // 0: back
};

// keyPressed tests this value before the highlight range, so it always means a press.
constexpr int kPressHighlight = 11;

// What released controller codes do: back, or a highlight move or press.
constexpr ReleasedKey kReleasedKeys[] = {
    {4, 0},
    {97, 0},
    {19, QVPScreen::kHighlightUp},
    {20, QVPScreen::kHighlightDown},
    {21, QVPScreen::kHighlightLeft},
    {22, QVPScreen::kHighlightRight},
    {23, kPressHighlight},
    {96, kPressHighlight},
    {99, kPressHighlight},
    {100, kPressHighlight},
};

// On a desktop the keyboard stands in for the controller on menus: the arrows
// move the highlight and Enter presses it. A world keeps them for the game.
constexpr ReleasedKey kMenuKeys[] = {
    {static_cast<int>(engine::KeyCode::LeftArrow), QVPScreen::kHighlightLeft},
    {static_cast<int>(engine::KeyCode::RightArrow), QVPScreen::kHighlightRight},
    {static_cast<int>(engine::KeyCode::UpArrow), QVPScreen::kHighlightUp},
    {static_cast<int>(engine::KeyCode::DownArrow), QVPScreen::kHighlightDown},
    {static_cast<int>(engine::KeyCode::Enter), kPressHighlight},
};

// Directions give unit vectors and every other action gives zero, so summing over all held actions
// counts only directions.
engine::Vec2 directionOf(int action) {
    switch (action) {
        case QVPInputController::kActionUp: return {0.0f, 1.0f};
        case QVPInputController::kActionDown: return {0.0f, -1.0f};
        case QVPInputController::kActionRight: return {1.0f, 0.0f};
        case QVPInputController::kActionLeft: return {-1.0f, 0.0f};
        default: return engine::Vec2::ZERO;
    }
}

// Relies on kActionUp to kActionLeft being consecutive values; the character-control test below
// relies on the same for kActionJump to kActionShoot.
bool isDirection(int action) {
    return action >= QVPInputController::kActionUp && action <= QVPInputController::kActionLeft;
}

bool isCharacterControl(int action) {
    return action >= QVPInputController::kActionJump && action <= QVPInputController::kActionShoot;
}

bool isLinkerMotor(int action) {
    return action == QVPInputController::kActionLinkersBackward || action == QVPInputController::kActionLinkersForward;
}

bool isDying(const QVPObject& object) { return object.state() == kDyingState; }

// The id of the model the source carries as its user object.
std::optional<std::uint32_t> modelIdOf(const engine::Node& source) {
    // A user object of another type, or none, gives a null cast; a holder without a model also
    // gives no id.
    auto* holder = dynamic_cast<QVObjectModelHolder*>(source.getUserObject());
    if (!holder || !holder->model()) return std::nullopt;
    return holder->model()->id();
}

// A disabled body has no broad-phase proxies, so its fixtures' boxes hold nothing to read.
bool hasBroadPhaseBox(const QVPObject& object) {
    const b2Body* body = object.body();
    if (!body || !body->IsEnabled()) return false;
    const b2Fixture* fixture = body->GetFixtureList();
    // Only the first fixture's shape is checked for children.
    return fixture && fixture->GetShape()->GetChildCount() > 0;
}

void wake(b2Body* body) {
    if (body) body->SetAwake(true);
}

}  // namespace

// --- Instance ---

QVPInputController* QVPInputController::getInstance() {
    // The first call builds the controller and registers the keyboard listener at fixed priority
    // 1; later calls return the same pointer without adding another listener.
    if (instance()) return instance();
    instance() = new QVPInputController();
    engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [](engine::KeyCode code, engine::Event*) { forwardKey(code, true); };
    listener->onKeyReleased = [](engine::KeyCode code, engine::Event*) { forwardKey(code, false); };
    // Retained so the pointer kept in keyboardListener stays valid until destroyInstance removes
    // it.
    listener->retain();
    keyboardListener() = listener;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    return instance();
}

void QVPInputController::destroyInstance() {
    QVPInputController* controller = instance();
    // Cleared before the release, so a getInstance afterwards builds a fresh controller and
    // listener.
    instance() = nullptr;
    if (controller) controller->release();
    removeAndRelease(keyboardListener());
}

QVPInputController::~QVPInputController() {
    debugLog("QVPInputController - deallocated");
    // Drops the reference each character took in addCharacter.
    for (QVPObjectAsset* character : characters_) character->release();
}

// --- Keys and buttons ---

void QVPInputController::keyDown(int keyCode) {
    debugLog("[QVPInputController] key Down clicked");
    // While disabled, a key neither presses bound buttons nor goes back.
    if (!enabled_) return;
    pressBoundButtons(keyCode, true);
    if (keyCode == kEngineBackspace) back();
}

void QVPInputController::keyUp(int keyCode) {
    debugLog("[QVPInputController] key UP");
    if (!enabled_) return;
    // A key bound to a button of the screen in front is that button's alone.
    const bool tookByButton = pressBoundButtons(keyCode, false);
    // Codes from this table are handled whether or not a button took the key; only the desktop
    // menu keys below yield to bound buttons.
    for (const ReleasedKey& key : kReleasedKeys) {
        if (key.engineCode != keyCode) continue;
        // A button released above may have replaced the controller.
        if (key.virtualKey == 0) getInstance()->back();
        else getInstance()->keyPressed(key.virtualKey);
        return;
    }
    if (tookByButton) return;
    for (const ReleasedKey& key : kMenuKeys) {
        if (key.engineCode != keyCode) continue;
        // A matched menu key ends handling even when no menu is in front, so in a playing world
        // the arrows and Enter do nothing here.
        if (isMenuInFront()) getInstance()->keyPressed(key.virtualKey);
        return;
    }
}

// Only logs; no screen is told to go back.
void QVPInputController::back() { debugLog("key Back CLICKED"); }

void QVPInputController::keyPressed(int virtualKey) {
    debugLog("[QVPInputController] - keyPressed: %d", virtualKey);
    if (!enabled_) return;
    QVPScreen* screen = runningScreen();
    if (!screen) return;
    // A press is tested first. Only values from kHighlightUp to kHighlightRight move the
    // highlight, and any other value is ignored.
    if (virtualKey == kPressHighlight) screen->pressHilightButton();
    else if (virtualKey >= QVPScreen::kHighlightUp && virtualKey <= QVPScreen::kHighlightRight)
        screen->moveHighlight(virtualKey);
}

bool QVPInputController::pressBoundButtons(int keyCode, bool press) const {
    QVPScreenUi* screen = currentUiScreen();
    // A code without a key value tries no button and counts as not taken.
    std::optional<int> keyValue = keyValueForEngineCode(keyCode);
    if (!screen || !keyValue) return false;
    // A copy, so buttons that bind or unbind during their actions do not disturb this walk.
    std::vector<QVPObjectButton*> buttons = boundButtons(*keyValue);
    bool took = false;
    // A button's action may free others of the list; they stay alive until the walk ends.
    for (QVPObjectButton* button : buttons) button->retain();
    for (QVPObjectButton* button : buttons) {
        // Only enabled buttons of the current UI screen count; a button on a screen behind it
        // neither acts nor marks the key as taken.
        if (button->screen() != screen || !button->isEnabled()) continue;
        took = true;
        if (press) button->pressByKey();
        else button->releaseByKey();
    }
    for (QVPObjectButton* button : buttons) button->release();
    return took;
}

void QVPInputController::bindButton(int keyValue, QVPObjectButton* button) {
    // Duplicates are not checked, so a button bound twice under one key is pressed twice by it.
    boundButtonLists()[keyValue].push_back(button);
}

void QVPInputController::unbindButton(int keyValue, QVPObjectButton* button) {
    auto found = boundButtonLists().find(keyValue);
    if (found == boundButtonLists().end()) return;
    // Removes every copy of the button under that key; the emptied list stays in the map.
    std::erase(found->second, button);
}

std::vector<QVPObjectButton*> QVPInputController::boundButtons(int keyValue) {
    auto found = boundButtonLists().find(keyValue);
    // A copy of the list, empty for a key never bound.
    return found == boundButtonLists().end() ? std::vector<QVPObjectButton*>() : found->second;
}

QVPScreenUi* QVPInputController::currentUiScreen() {
    // The UI screen controller knows nothing of 2D worlds, which show their UI screens themselves.
    auto* running = dynamic_cast<QVPScreen*>(QVPScreen::runningScreenScene());
    if (running && running->isWorld()) return running->uiScreen();
    return QVPScreenUiController::getInstance()->currentUi();
}

// A world reads the keys while it plays; paused, it leaves them to the screen over it.
bool QVPInputController::isMenuInFront() {
    if (auto* running = dynamic_cast<QVPScreen*>(QVPScreen::runningScreenScene()))
        return !running->isWorld() || (running->isPaused() && running->uiScreen());
    // With no running QVPScreen, a 3D world counts as a menu only while paused with a UI over it;
    // otherwise any current UI does.
    QVPScreenUiController* controller = QVPScreenUiController::getInstance();
    engine::Node* world = controller->current3D();
    if (world) {
        auto* scene = dynamic_cast<QVScreenScene3D*>(world);
        return scene && scene->isPaused() && controller->currentUi();
    }
    return controller->currentUi() != nullptr;
}

QVPScreen* QVPInputController::runningScreen() {
    // Screens the UI screen controller pushes carry no tag, so a menu is found through it.
    if (auto* running = dynamic_cast<QVPScreen*>(QVPScreen::runningScreenScene())) return running;
    return QVPScreenUiController::getInstance()->currentUi();
}

// --- Actions ---

void QVPInputController::pressAction(int action, engine::Node* source) {
    if (!enabled_) return;
    // Directions and linker motors stay held until release, and character controls go straight to
    // the characters. Listeners and units are reached for every action, whatever its kind.
    if (isDirection(action)) holdAction(action);
    else if (isCharacterControl(action)) driveCharacters(action, true);
    else if (isLinkerMotor(action)) holdAction(action);
    callListeners(action, source);
    triggerUnits(action, true);
}

void QVPInputController::releaseAction(int action, engine::Node* source) {
    if (!enabled_) return;
    // std::erase drops every held copy of the action, so a single release undoes two presses of
    // it.
    if (isDirection(action) || isLinkerMotor(action)) dropAction(action);
    else if (isCharacterControl(action)) driveCharacters(action, false);
    callListeners(action, source);
    triggerUnits(action, false);
}

void QVPInputController::holdAction(int action) {
    // Duplicates are kept: pressing Right twice before a release gives a held direction of (2, 0).
    heldActions_.push_back(action);
    // Each change reapplies the summed direction: Up with Left gives (-1, 1), and Up with Down
    // cancels to (0, 0).
    if (isDirection(action)) moveCharacters(getHeldDirection());
    else updateLinkerSpeeds();
}

void QVPInputController::dropAction(int action) {
    std::erase(heldActions_, action);
    if (isDirection(action)) moveCharacters(getHeldDirection());
    else updateLinkerSpeeds();
}

// Presses reach the characters still in play; releases reach every character,
// so that one that began dying while holding a control lets go of it.
void QVPInputController::driveCharacters(int action, bool press) {
    // A copy, so a character's reaction may add or remove characters without breaking the loop.
    std::vector<QVPObjectAsset*> characters = characters_;
    for (QVPObjectAsset* object : characters) {
        auto* character = dynamic_cast<QVPObjectAssetCharacter*>(object);
        if (!character || (press && isDying(*character))) continue;
        switch (action) {
            case kActionJump: press ? character->jump() : character->stopJump(); break;
            case kActionLeanLeft: press ? character->startLeanLeft() : character->stopLeanLeft(); break;
            case kActionLeanRight: press ? character->startLeanRight() : character->stopLeanRight(); break;
            // Shooting is one setter that takes the press state, unlike the start and stop pairs
            // above.
            case kActionShoot: character->setShooting(press); break;
            default: break;
        }
    }
}

// Box2D wakes a joint's bodies only when the speed changes; a recomputation always wakes them.
void QVPInputController::updateLinkerSpeeds() const {
    // Records whose joint is null are skipped.
    for (const LinkerRecord& linker : linkers_) {
        if (!linker.joint) continue;
        linker.joint->SetMotorSpeed(getLinkerMotorSpeed(linker));
        wake(linker.joint->GetBodyA());
        wake(linker.joint->GetBodyB());
    }
}

float QVPInputController::getLinkerMotorSpeed(const LinkerRecord& linker) const {
    // A record without a model gets a motor speed of 0.
    if (!linker.model) return 0.0f;
    float speed = 0.0f;
    // Each held Backward subtracts the linker's speed and each Forward adds it: Forward with
    // Backward gives 0, and two Forward presses give twice the speed.
    for (int action : heldActions_) {
        if (action == kActionLinkersBackward) speed -= linker.model->getSpeed();
        else if (action == kActionLinkersForward) speed += linker.model->getSpeed();
    }
    return speed;
}

engine::Vec2 QVPInputController::getHeldDirection() const {
    engine::Vec2 direction;
    for (int action : heldActions_) direction += directionOf(action);
    return direction;
}

// Listeners are called from a copy, so a call may add or remove listeners; one
// removed meanwhile is not called any more, as its target may be gone.
void QVPInputController::callListeners(int action, engine::Node* source) {
    const std::vector<Listener> listeners = listeners_[action];
    for (const Listener& listener : listeners) {
        if (!listener.target || !listener.callback || !isListening(action, listener.serial)) continue;
        // An owner id of 0 accepts any source, and so does a null source. Otherwise the source
        // must carry a model whose id equals the owner id.
        if (listener.ownerId != 0 && source) {
            std::optional<std::uint32_t> id = modelIdOf(*source);
            if (!id || *id != static_cast<std::uint32_t>(listener.ownerId)) continue;
        }
        listener.callback(source);
    }
}

void QVPInputController::dispatchKey(engine::Node* argument, int action, int ownerId) {
    // The same copy-and-recheck walk as callListeners, but matched on a given owner id: a listener
    // with owner 0, or a call with owner 0, matches everything.
    const std::vector<Listener> listeners = listeners_[action];
    for (const Listener& listener : listeners) {
        if (!listener.target || !listener.callback || !isListening(action, listener.serial)) continue;
        if (listener.ownerId == 0 || listener.ownerId == ownerId || ownerId == 0) listener.callback(argument);
    }
}

bool QVPInputController::isListening(int action, std::uint64_t serial) const {
    auto found = listeners_.find(action);
    if (found == listeners_.end()) return false;
    // Each registration has its own serial, so this tells whether that very registration is still
    // listed, even when its target has registered again since.
    return std::ranges::any_of(found->second, [serial](const Listener& l) { return l.serial == serial; });
}

void QVPInputController::addKeyListener(int action, QVComponent* target, KeyCallback callback, int ownerId) {
    // Each registration gets a fresh serial, which isListening uses to tell it apart from other
    // registrations of the same target.
    listeners_[action].push_back({target, std::move(callback), ownerId, ++lastListenerSerial_});
}

void QVPInputController::removeKeyListener(const QVComponent* target) {
    for (auto& [action, listeners] : listeners_) {
        // Removes only the first entry of the target per action; a target registered twice for one
        // action keeps its second entry.
        auto found = std::ranges::find_if(listeners, [target](const Listener& l) { return l.target == target; });
        if (found != listeners.end()) listeners.erase(found);
    }
}

void QVPInputController::triggerUnits(int action, bool trigger) {
    auto found = unitTriggers_.find(action);
    if (found == unitTriggers_.end()) return;
    // A copy, so a unit may unregister itself while its trigger is being set.
    const std::vector<QVPObjectAsset*> units = found->second;
    for (QVPObjectAsset* unit : units) unit->setSpawnTrigger(trigger);
}

// --- Characters, units and linkers ---

void QVPInputController::addCharacter(QVPObjectAsset* character) {
    if (!character) return;
    // Once a character has been added, hasActiveCharacters depends only on whether one is not
    // dying, until reset.
    noCharacterYet_ = false;
    character->retain();
    characters_.push_back(character);
    // The newcomer, like every character not dying, takes the direction held right now.
    moveCharacters(getHeldDirection());
}

void QVPInputController::removeCharacter(QVPObjectAsset* character) {
    auto found = std::ranges::find(characters_, character);
    if (found == characters_.end()) return;
    // Removes one entry and drops the reference addCharacter took; a pointer not in the list is
    // left alone.
    characters_.erase(found);
    character->release();
}

void QVPInputController::moveCharacters(const engine::Vec2& direction) {
    // Dying characters keep their last direction.
    for (QVPObjectAsset* character : characters_)
        if (!isDying(*character)) character->setDirection(direction);
}

void QVPInputController::applyJoystick(float x, float y) {
    for (QVPObjectAsset* object : characters_)
        if (auto* character = dynamic_cast<QVPObjectAssetCharacter*>(object)) character->applyControlInput({x, y});
}

bool QVPInputController::hasActiveCharacters() const {
    // Before the first character arrives, play counts as active, so an empty list at the start
    // does not read as every character lost.
    if (std::ranges::any_of(characters_, [](const QVPObjectAsset* c) { return !isDying(*c); })) return true;
    return noCharacterYet_;
}

void QVPInputController::killCharacters() {
    for (QVPObjectAsset* object : characters_) {
        // Power-ups are cleared only on characters; every asset is then marked dying.
        if (auto* character = dynamic_cast<QVPObjectAssetCharacter*>(object)) character->clearActivePowerups();
        object->setState(kDyingState);
    }
}

void QVPInputController::placeCharacters(const engine::Vec2& point) {
    for (QVPObjectAsset* object : characters_) {
        auto* character = dynamic_cast<QVPObjectAssetCharacter*>(object);
        if (!character) continue;
        // The control target is set before the bodies move, and update(0) refreshes the character
        // at once without advancing time.
        character->setControlTarget(point);
        character->moveBodiesTo(point);
        character->update(0.0f);
    }
}

void QVPInputController::shiftCharacters(float dx, float dy, bool) {
    const engine::Vec2 shift(dx, dy);
    const bool directMovement = QVPGameplaySettings::getInstance()->getMovementFlag();
    for (QVPObjectAsset* object : characters_) {
        auto* character = dynamic_cast<QVPObjectAssetCharacter*>(object);
        if (!character || isDying(*character)) continue;
        // Direct movement shifts only the control target; otherwise the bodies move by the shift,
        // and a zero shift moves nothing.
        if (directMovement) character->setControlTarget(character->controlTarget() + shift);
        else if (shift != engine::Vec2::ZERO) character->moveBodiesTo(character->getPosition() + shift);
    }
}

// A unit may be registered for several actions, and twice for the same one.
void QVPInputController::registerUnit(QVPObjectAsset* unit, int action) { unitTriggers_[action].push_back(unit); }

void QVPInputController::unregisterUnit(QVPObjectAsset* unit) {
    for (auto& [action, units] : unitTriggers_) {
        // Removes one entry of the unit per action.
        auto found = std::ranges::find(units, unit);
        if (found != units.end()) units.erase(found);
    }
}

void QVPInputController::addLinker(b2RevoluteJoint* joint, std::shared_ptr<QVModelLinker> linker) {
    linkers_.push_back({joint, std::move(linker)});
}

void QVPInputController::removeLinkersOf(const std::vector<QVPObject*>& objects) {
    for (const QVPObject* object : objects) {
        b2Body* body = object ? object->body() : nullptr;
        if (!body) continue;
        // For each joint on the object's body, drops every linker record on that joint, so its
        // motor is no longer driven.
        for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next)
            std::erase_if(linkers_, [edge](const LinkerRecord& l) { return l.joint == edge->joint; });
    }
}

void QVPInputController::reset() {
    // Releases the characters and clears focus and held actions; listeners, unit triggers, linkers
    // and button bindings are kept.
    for (QVPObjectAsset* character : characters_) character->release();
    characters_.clear();
    noCharacterYet_ = true;
    focusEntries_.clear();
    focusPoint_ = engine::Vec2::ZERO;
    heldActions_.clear();
}

// --- Queries ---

void QVPInputController::update(float) {
    for (FocusRecord& record : focusEntries_) {
        // A record reaching weight 1 is turned to fading out. updateFocusRecords then puts it back
        // to 1 while its character stays in play, so only leaving characters really fade.
        record.weight += static_cast<float>(record.direction) * kFocusFadeStep;
        if (record.weight >= 1.0f) record.direction = -1;
    }
    updateFocusRecords();
    auto fadedOut = std::ranges::find_if(focusEntries_, [](const FocusRecord& r) { return r.weight <= 0.0f && r.direction < 0; });
    // At most one faded record is dropped per update.
    if (fadedOut != focusEntries_.end()) focusEntries_.erase(fadedOut);
    if (focusEntries_.empty()) return;
    // A record of weight 1 at (10, 0) with a newcomer of weight 0.5 at (30, 0) gives a total of
    // 1.5 and a focus of (16.67, 0).
    float total = 0.0f;
    engine::Vec2 sum;
    for (const FocusRecord& record : focusEntries_) {
        total += record.weight;
        sum += record.position * record.weight;
    }
    // While a lone newcomer is still fading in, the point stays where it was.
    if (total > 0.0f && total >= 1.0f) focusPoint_ = sum / total;
}

// A character in play counts fully; the first one at once, later ones fade in.
void QVPInputController::updateFocusRecords() {
    for (const QVPObjectAsset* character : characters_) {
        if (character->state() == QVPObject::kRemoved) continue;
        const bool leaving = character->state() == kDyingState || character->state() == kLeavingState;
        auto record = std::ranges::find_if(focusEntries_, [character](const FocusRecord& r) { return r.character == character; });
        if (record == focusEntries_.end()) {
            if (leaving) continue;
            // The first record starts at full weight, so the focus point is set at once; later
            // ones start at 0 and rise by kFocusFadeStep each update.
            focusEntries_.push_back({focusEntries_.empty() ? 1.0f : 0.0f, 1, character->getPosition(), character});
            continue;
        }
        // A fading record whose character is back in play returns to full weight, while leaving
        // characters are left to fade.
        if (record->direction < 0 && !leaving) record->weight = 1.0f;
        record->position = character->getPosition();
    }
}

engine::Rect QVPInputController::getCharactersBounds() const {
    std::optional<engine::Rect> bounds;
    for (const QVPObjectAsset* character : characters_) {
        if (!hasBroadPhaseBox(*character)) continue;
        const engine::Rect box = character->physicsBounds();
        const engine::Rect points(box.origin * kPointsPerMetre, box.size * kPointsPerMetre);
        // The union of every readable box in points; with no box at all, the result is Rect::ZERO.
        bounds = bounds ? bounds->unionWithRect(points) : points;
    }
    return bounds.value_or(engine::Rect::ZERO);
}

engine::Vec2 QVPInputController::getStartPosition() {
    engine::Vec2 sum;
    int count = 0;
    // Averages the start positions, at time 0, of the characters in every init section: characters
    // at (0, 0) and (100, 40) give (50, 20), and none gives (0, 0).
    for (const auto& section : QVModelController::shared()->getModelsOfKind<QVModelLevelSection>()) {
        if (!section->getInitSection()) continue;
        for (const auto& character : section->childrenOfClass<QVModelObjectAssetCharacter>()) {
            sum += character->getPositionAt(0.0f, 0);
            ++count;
        }
    }
    return count == 0 ? engine::Vec2::ZERO : sum / static_cast<float>(count);
}

int QVPInputController::getFirstCharacterZOrder() const {
    // The first character added, or 0 when there is none.
    return characters_.empty() ? 0 : characters_.front()->getLocalZOrder();
}

std::shared_ptr<QVModelComponentHealth> QVPInputController::getCharacterHealthModel() const {
    if (characters_.empty()) return nullptr;
    // Health comes from the first character's asset. A model of another class, a missing asset or
    // an asset without a health component gives null.
    auto model = modelCast<QVModelObjectAssetCharacter>(characters_.front()->objectModel());
    auto asset = model ? model->getCharacterAsset() : nullptr;
    return asset ? asset->firstChildOfClass<QVModelComponentHealth>() : nullptr;
}

