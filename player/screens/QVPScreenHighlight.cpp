// Keyboard and controller navigation between a screen's buttons: the screen
// remembers which one is highlighted, a direction moves the highlight to the
// nearest button on that side, and a press activates it. The walks go
// through the object map, in its (model pointer) order.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/QVSoundController.h"
#include "base/debugLog.h"
#include "engine/2d/MenuItem.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/objects/QVModelObject.h"
#include "objects/QVPObjectButton.h"
#include "objects/QVPObjectButtonSwitch.h"
#include "screens/QVPScreen.h"

namespace {

// Buttons further across than this are out of reach of a move.
constexpr float kCrossLimit = 100.0f;
constexpr float kFarAway = 1000000.0f;

engine::MenuItem* menuItemOf(engine::Node* node) { return dynamic_cast<engine::MenuItem*>(node); }

// A hidden button (the screen-mode button of the mode in use, one kept away by
// its interval) never takes the highlight: pressing it would do what the player cannot see.
bool isShown(const engine::MenuItem& item) {
    const engine::Node* menu = item.getParent();
    return item.isVisible() && (!menu || menu->isVisible());
}

// Where a candidate lies from the current button: along the move and across it.
struct Offset {
    float along = 0.0f;
    float across = 0.0f;
};

bool isVertical(int direction) {
    return direction == QVPScreen::kHighlightUp || direction == QVPScreen::kHighlightDown;
}

bool isMove(int direction) {
    return direction >= QVPScreen::kHighlightUp && direction <= QVPScreen::kHighlightRight;
}

Offset offsetOf(const engine::Vec2& from, const engine::Vec2& to, int direction) {
    const engine::Vec2 d = to - from;
    return isVertical(direction) ? Offset{d.y, d.x} : Offset{d.x, d.y};
}

// Up and right move towards greater coordinates, down and left towards smaller ones.
bool liesOnPressedSide(const Offset& offset, int direction) {
    const bool towardsGreater = direction == QVPScreen::kHighlightUp || direction == QVPScreen::kHighlightRight;
    return towardsGreater ? offset.along > 0.0f : offset.along < 0.0f;
}

struct Candidate {
    engine::MenuItem* item;
    Offset offset;
};

// Among the candidates as near along the move as the nearest, the one least far across; the earlier on a tie.
engine::MenuItem* leastAcross(const std::vector<Candidate>& ties, float nearest) {
    engine::MenuItem* best = nullptr;
    float limit = kFarAway;
    for (const Candidate& tie : ties) {
        const engine::Vec2& at = tie.item->getPosition();
        debugLog("checking buttons with same axis distance: %f %f", at.x, at.y);
        const float across = std::fabs(tie.offset.across);
        if (std::fabs(tie.offset.along) != nearest || across >= limit) continue;
        best = tie.item;
        limit = across;
    }
    return best;
}

}  // namespace

engine::MenuItem* QVPScreen::highlightedButton() const {
    if (!highlighted_) return nullptr;
    for (const auto& [model, node] : objectNodes_)
        if (node == highlighted_) return highlighted_;
    return nullptr;
}

QVPObjectButton* QVPScreen::stateButton(engine::MenuItem* button) const {
    auto* found = dynamic_cast<QVPObjectButton*>(button);
    const bool showsState = dynamic_cast<QVPObjectButtonSwitch*>(found) || soundController_->isMuteButton(found);
    return found && showsState ? found : nullptr;
}

void QVPScreen::showHighlight(engine::MenuItem& button, bool shown) {
    if (QVPObjectButton* grown = stateButton(&button)) {
        grown->showGrownHighlight(shown);
        return;
    }
    // Selecting and unselecting run the plain buttons' press and release handlers.
    if (shown && !button.isSelected()) button.selected();
    if (!shown && button.isSelected()) button.unselected();
}

void QVPScreen::highlightButton(engine::MenuItem* button) {
    if (button && button == highlighted_) {
        showHighlight(*button, true);
        return;
    }
    // Kept alive while the old look goes: a release handler may change the screen.
    engine::MenuItem* previous = highlighted_;
    const bool previousShown = previous && previous == highlightedButton();
    highlighted_ = button;
    if (button) button->retain();
    if (previousShown) showHighlight(*previous, false);
    if (previous) previous->release();
    if (button) showHighlight(*button, true);
}

void QVPScreen::pressHilightButton() {
    debugLog("press hilight button");
    engine::MenuItem* item = highlightedButton();
    if (!item) return;
    debugLog("button activated");
    if (!stateButton(item)) {
        item->activate();
        return;
    }
    // A toggle is pressed and released as by a click: a switch flips on its press.
    if (!item->isEnabled()) return;
    item->retain();
    item->selected();
    item->unselected();
    item->activate();
    item->release();
}

void QVPScreen::moveHighlight(int direction) {
    debugLog("hlight button: %d", direction);
    engine::MenuItem* current = highlightedButton();
    if (!current) {
        for (const auto& [model, node] : objectNodes_) {
            engine::MenuItem* item = menuItemOf(node);
            if (!item || !isShown(*item)) continue;
            current = item;
            highlightButton(current);
            break;
        }
    }
    const engine::Vec2 from = current ? current->getPosition() : engine::Vec2::ZERO;

    float nearest = kFarAway;
    std::vector<Candidate> ties;
    for (const auto& [model, node] : objectNodes_) {
        engine::MenuItem* item = menuItemOf(node);
        if (!isMove(direction) || !item || item == current || !isShown(*item)) continue;
        const Offset offset = offsetOf(from, item->getPosition(), direction);
        if (std::fabs(offset.across) > kCrossLimit || !liesOnPressedSide(offset, direction)) continue;
        nearest = std::min(nearest, std::fabs(offset.along));
        if (std::fabs(offset.along) == nearest) ties.push_back({item, offset});
    }
    debugLog("selected button pos: %f %f", from.x, from.y);

    engine::MenuItem* best = leastAcross(ties, nearest);
    // The old button's release handler runs before the new one's press.
    if (best) highlightButton(best);
}

void QVPScreen::hilightDefaultButton() {
    debugLog("QVPScreenUi -  hilightDefaultButton");
    engine::MenuItem* chosen = nullptr;
    int deepest = 0;
    for (const auto& [model, node] : objectNodes_) {
        engine::MenuItem* item = menuItemOf(node);
        auto* object = dynamic_cast<const QVBaseModelObject*>(model.get());
        if (!item || !object || !isShown(*item)) continue;
        const int depth = object->zDepthAttribute()->value();
        // The later button wins on equal depths.
        if (depth < deepest) continue;
        deepest = depth;
        chosen = item;
    }
    if (chosen) highlightButton(chosen);
}
