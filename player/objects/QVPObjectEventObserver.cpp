/*
 * Each frame the observer checks one condition chosen by its model's event type: game over in the
 * 3D scene, a screen's play count, the last level section, a timeout or one of nine score limits.
 * When the condition holds, it asks the current UI screen to switch to the model its redirect port
 * leads to. update picks the check, and each check clears armed_ before calling fire; fire does
 * nothing without a destination. Once armed_ is false, update returns at once, so the switch
 * happens at most once per observer. The model must be set before update runs, as create does,
 * because every check reads model_.
 */
#include "objects/QVPObjectEventObserver.h"

#include <cmath>
#include <functional>

#include "app/QVPSettingsController.h"
#include "app/QVScoreRecord.h"
#include "app/QVServices.h"
#include "base/debugLog.h"
#include "model/QVAttribute.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/controls/QVModelObjectEventObserver.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScreen.h"
#include "screens/QVPNavigationController.h"
#include "screens/QVPScreenUi.h"
#include "screens/QVPScreenUiController.h"
#include "world3d/QVScreenScene3D.h"

namespace {

// A score limit: the event type, the value it compares and its log line.
struct ScoreLimit {
    // Compared with the model's event type string; there is one entry for each type.
    const char* eventType;
    // Read when the check runs, so it sees the score of that frame, not the score at the start.
    std::function<float()> value;
    const char* message;
};

QVScoreRecord& global() { return scoreRecord(""); }

// Distance and points come from currentScoreRecord(), while coins come from the record that
// global() returns, whichever world is current.
const ScoreLimit kScoreLimits[] = {
    {"kScoreSessionDistance", [] { return currentScoreRecord().distance.current; },
     "[QVPObjectEventObserver] an event observer got session distance limit"},
    {"kScoreSessionPoints", [] { return static_cast<float>(currentScoreRecord().points.current); },
     "[QVPObjectEventObserver] an event observer got session points limit"},
    {"kScoreSessionCoins", [] { return static_cast<float>(global().coins.current); },
     "[QVPObjectEventObserver] an event observer got session coins limit"},
    {"kScoreTotalDistance", [] { return currentScoreRecord().distance.total; },
     "[QVPObjectEventObserver] an event observer got total distance limit"},
    {"kScoreTotalPoints", [] { return static_cast<float>(currentScoreRecord().points.total); },
     "[QVPObjectEventObserver] an event observer got total points limit"},
    {"kScoreTotalCoins", [] { return static_cast<float>(global().coins.total); },
     "[QVPObjectEventObserver] an event observer got total coins limit"},
    {"kScoreBestDistance", [] { return currentScoreRecord().distance.best; },
     "[QVPObjectEventObserver] an event observer got best distance limit"},
    {"kScoreBestPoints", [] { return static_cast<float>(currentScoreRecord().points.best); },
     "[QVPObjectEventObserver] an event observer got best points limit"},
    {"kScoreBestCoins", [] { return static_cast<float>(global().coins.best); },
     "[QVPObjectEventObserver] an event observer got best coins limit"},
};

QVPSettingsController* settings() { return QVPSettingsController::getInstance(); }

}  // namespace

// init runs before setModel, and the caller gets an autoreleased node.
QVPObjectEventObserver* QVPObjectEventObserver::create(const std::shared_ptr<QVModelObjectEventObserver>& model) {
    auto* observer = new QVPObjectEventObserver();
    observer->init();
    observer->setModel(model);
    observer->autorelease();
    return observer;
}

void QVPObjectEventObserver::setModel(const std::shared_ptr<QVModelObjectEventObserver>& model) {
    model_ = model;
    // The model's time is in milliseconds: 1500 gives 1.5 seconds to count down. No model gives 0.
    remainingTime_ = model_ ? static_cast<float>(model_->getTime()) / 1000.0f : 0.0f;
}

// Follows the first attribute connected to the redirect port to the model that owns it. A missing
// port, no connection, a null first entry or no owner all give null. model_ must be set.
std::shared_ptr<QVModel> QVPObjectEventObserver::target() const {
    const QVBaseAttribute* port = model_->getRedirectPort();
    if (!port || port->connectedAttributes().empty() || !port->connectedAttributes().front()) return nullptr;
    QVModel* owner = port->connectedAttributes().front()->owner();
    return owner ? owner->sharedPtr() : nullptr;
}

void QVPObjectEventObserver::update(float dt) {
    if (!armed_ || !model_) return;
    const std::string& type = model_->getEventType();
    const std::shared_ptr<QVModel> destination = target();
    // Without a destination only kRequestReview goes on, since it asks for a review instead of
    // switching. For every other type nothing is checked or counted, the timeout included, until
    // the port is connected.
    if (!destination && type != "kRequestReview") return;
    QVPScreenUi* screen = QVPScreenUiController::getInstance()->currentUi();
    if (!screen) return;
    if (type == "kGameOver") {
        auto* world = dynamic_cast<QVScreenScene3D*>(QVPScreenUiController::getInstance()->current3D());
        // Stays armed, and is checked again each frame, until the 3D scene reports game over.
        if (!world || !world->isGameOver()) return;
        armed_ = false;
        debugLog("[QVPObjectEventObserver] Got Game OVER in observer");
        fire(*screen, destination);
    } else if (type == "kSecondPlay" || type == "kRequestReview") {
        // Disarmed before the check, so the play count is read and raised once per observer.
        armed_ = false;
        checkPlays(*screen, type == "kRequestReview");
    } else if (type == "kLastScene") {
        armed_ = false;
        checkLastScene(*screen, destination);
    } else if (type == "kTimeout") {
        // dt is in seconds. With 1.5 s left at 60 frames a second, the observer fires on about the
        // ninetieth frame.
        remainingTime_ -= dt;
        if (remainingTime_ > 0.0f) return;
        armed_ = false;
        fire(*screen, destination);
    } else {
        // An event type that matches no score limit leaves the observer armed, and it is checked
        // again each frame.
        checkScoreLimit(*screen, destination);
    }
}

// The play counter counts the visits of the screen that met such an observer.
void QVPObjectEventObserver::checkPlays(QVPScreenUi& screen, bool review) {
    const std::string key = screen.model() ? screen.model()->getKey() : std::string();
    const std::int32_t plays = settings()->getScreenPlayCount(key);
    const float wanted = model_->playsBeforeRedirect()->value();
    // The count is read before this visit is added. With 2 wanted plays, the first two visits see
    // 0 and 1, and the third visit of the screen fires.
    if (!review && static_cast<float>(plays) >= wanted) fire(screen, target());
    if (review) {
        // For a review the wanted value becomes a whole period: 3.7 gives every third play, so
        // counts 3, 6 and 9 request a review. Values below 1, values that are not finite and
        // values too large for the cast give 0, and then no review is ever requested.
        const float whole = std::trunc(wanted);
        const std::int64_t every = std::isfinite(whole) && whole >= 1.0f && whole < 2.0e9f
                                       ? static_cast<std::int64_t>(whole) : 0;
        if (every >= 1 && plays >= every && plays % every == 0) QVServices::getInstance()->requestReview();
    }
    // Raised after the checks on every call, whatever they decided.
    settings()->incrementScreenPlayCount(key);
}

// Fires when the destination is the last level section of its scene, in registration order.
void QVPObjectEventObserver::checkLastScene(QVPScreenUi& screen, const std::shared_ptr<QVModel>& destination) {
    // A destination id of 0 or less means no level section is being entered.
    const std::int32_t id = QVPNavigationController::getInstance()->getDestinationId();
    if (id <= 0) return;
    // The first loop finds the parent of the section with that id. The second walks that parent's
    // sections in the order getModels returns them and returns at any sibling that follows the
    // match, so only a match with no later sibling fires.
    const auto sections = QVModelController::shared()->getModels<QVModelLevelSection>();
    std::shared_ptr<QVModel> parent;
    for (const auto& section : sections)
        if (section->id() == static_cast<std::uint32_t>(id)) parent = section->parent();
    bool found = false;
    for (const auto& section : sections) {
        if (section->parent() != parent) continue;
        if (found) return;
        found = section->id() == static_cast<std::uint32_t>(id);
    }
    if (!found) return;
    debugLog("[QVPObjectEventObserver] Got \"Last Scene\" event in observer");
    fire(screen, destination);
}

// Returns true for any known score type, fired or not, and false only for an unknown type.
bool QVPObjectEventObserver::checkScoreLimit(QVPScreenUi& screen, const std::shared_ptr<QVModel>& destination) {
    for (const ScoreLimit& limit : kScoreLimits) {
        if (model_->getEventType() != limit.eventType) continue;
        // Fires once the value reaches the model's limit: with a limit of 1000, a distance of
        // 999.5 keeps waiting and 1000 fires.
        if (limit.value() < model_->limitNumber()->value()) return true;
        armed_ = false;
        debugLog("%s", limit.message);
        fire(screen, destination);
        return true;
    }
    return false;
}

// pauseCurrentWorld chooses whether the world is paused or resumed when the screen switches to the
// destination.
void QVPObjectEventObserver::fire(QVPScreenUi& screen, const std::shared_ptr<QVModel>& destination) {
    if (!destination) return;
    const bool pause = model_->pauseCurrentWorld()->value();
    screen.switchAfterTransition(destination, pause ? QVPScreenUi::kPauseWorld : QVPScreenUi::kResumeWorld);
}
