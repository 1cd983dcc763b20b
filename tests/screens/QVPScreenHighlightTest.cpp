/*
 * Checks highlight handling on a built UI screen: moving the highlight to the nearest button on
 * the pressed side within a hundred points across, logging the move, picking a default button by
 * depth, pressing the highlighted button, and keeping mute buttons and switches showing their own
 * state under the highlight. The Highlight fixture's show builds a fresh screen from placed
 * buttons, with an optional switch, and runs one zero-length update. item then finds a button's
 * menu item through the name-keyed model map, and highlighted scans those items for the selected
 * one. Every test calls show before item or highlighted, since both read the current screen.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/QVPSettingsController.h"
#include "engine/2d/MenuItem.h"
#include "model/objects/buttons/QVModelObjectButtonSwitch.h"
#include "objects/QVPObjectButton.h"
#include "objects/QVPObjectButtonSwitch.h"
#include "screens/QVPScreenUi.h"
#include "screens/ScreenTestSupport.h"
#include "support/LogCapture.h"

namespace {

// One button to place: its name, which is also its key in the model map, its position, its depth
// (0 unless given) and its action ("" unless given; "kMuteAllSound" makes the sound button the
// mute tests use).
struct PlacedButton {
    const char* name;
    engine::Vec2 position;
    int zDepth = 0;
    const char* action = "";
};

// A screen of buttons at known places; the highlight is read back by name.
class Highlight : public ScreenTest {
protected:
    // Each call builds a new screen; map entries with the same name are replaced, so the grid test
    // can call it once per row.
    void show(const std::vector<PlacedButton>& buttons) {
        auto model = addScreen("Screen", "Screen");
        for (const PlacedButton& placed : buttons)
            models[placed.name] = addButton(*model, placed.name, placed.action, placed.position, placed.zDepth);
        // The switch is registered and appended after the placed buttons, so only tests that set
        // switchAt before show get one.
        if (switchAt) {
            auto toggle = registered<QVModelObjectButtonSwitch>("Switch");
            toggle->setPosition(*switchAt);
            model->appendChild(toggle);
            models["Switch"] = toggle;
        }
        screen = QVPScreenUi::createForModel(model);
        screen->init();
        // One zero-length update runs before any highlight call; the hidden-button test runs
        // another after hiding so the screen sees the change.
        screen->update(0.0f);
    }

    engine::MenuItem* item(const std::string& name) const {
        // at throws for a name never shown, and the cast gives null for a node that is not a menu
        // item.
        return dynamic_cast<engine::MenuItem*>(screen->nodeFor(models.at(name)));
    }

    // The one highlighted button's name, "" when none is, "several" when more are.
    std::string highlighted() const {
        // The scan runs in the map's name order and returns as soon as a second selected item
        // turns up.
        std::string found;
        for (const auto& [name, model] : models) {
            engine::MenuItem* button = item(name);
            if (!button || !button->isSelected()) continue;
            if (!found.empty()) return "several";
            found = name;
        }
        return found;
    }

    // The growth that shows the highlight on a button whose face shows a state of its own.
    bool grown(const std::string& name) const { return item(name)->getScaleX() > 1.0f; }

    static QVPSettingsController* settings() { return QVPSettingsController::getInstance(); }

    QVPScreenUi* screen = nullptr;
    // Keyed by button name and kept across calls to show.
    std::map<std::string, std::shared_ptr<QVModelObjectButton>> models;
    // Where the next screen shows a switch named "Switch", when it does.
    std::optional<engine::Vec2> switchAt;
};

// Three columns of three, 268 points apart across and 170 up and down: a move
// reaches only its own row or column.
const std::vector<PlacedButton> kButtonGrid = {
    {"NW", {300, 490}}, {"N", {568, 490}}, {"NE", {836, 490}},
    {"W", {300, 320}},  {"C", {568, 320}}, {"E", {836, 320}},
    {"SW", {300, 150}}, {"S", {568, 150}}, {"SE", {836, 150}},
};

// One grid case: the starting button, the direction passed to moveHighlight and the button
// expected after it.
struct HighlightMove {
    const char* from;
    int direction;
    const char* to;
};

// The first four rows step out from the centre; the next four press outward from an edge and stay
// put; the next four move from a corner along its row or column, e.g. NW right lands on N at 268
// across rather than NE at 536; the last two pass raw numbers that leave the highlight on C.
const HighlightMove kGridMoves[] = {
    {"C", QVPScreen::kHighlightUp, "N"},      {"C", QVPScreen::kHighlightDown, "S"},
    {"C", QVPScreen::kHighlightLeft, "W"},    {"C", QVPScreen::kHighlightRight, "E"},
    {"N", QVPScreen::kHighlightUp, "N"},      {"S", QVPScreen::kHighlightDown, "S"},
    {"W", QVPScreen::kHighlightLeft, "W"},    {"E", QVPScreen::kHighlightRight, "E"},
    {"NW", QVPScreen::kHighlightRight, "N"},  {"SE", QVPScreen::kHighlightLeft, "S"},
    {"SW", QVPScreen::kHighlightUp, "W"},     {"NE", QVPScreen::kHighlightDown, "E"},
    {"C", 11, "C"},                           {"C", 16, "C"},
};

}  // namespace

TEST_F(Highlight, MovesToTheNearestButtonOnThePressedSideOfTheGrid) {
    for (const HighlightMove& move : kGridMoves) {
        SCOPED_TRACE(std::string(move.from) + " " + std::to_string(move.direction));
        // A fresh screen for each row so no highlight carries over from the row before.
        show(kButtonGrid);
        screen->highlightButton(item(move.from));
        screen->moveHighlight(move.direction);
        EXPECT_EQ(highlighted(), move.to);
    }
}

TEST_F(Highlight, LogsTheDirectionAndTheStartingPosition) {
    show(kButtonGrid);
    screen->highlightButton(item("C"));
    LogCapture log;
    screen->moveHighlight(QVPScreen::kHighlightUp);
    // The log records the direction as a number, the start at C (568, 320), and the candidate N at
    // (568, 490), which shares C's x.
    EXPECT_TRUE(log.contains("hlight button: 12"));
    EXPECT_TRUE(log.contains("selected button pos: 568.000000 320.000000"));
    EXPECT_TRUE(log.contains("checking buttons with same axis distance: 568.000000 490.000000"));
}

TEST_F(Highlight, ButtonsMoreThanAHundredPointsAcrossAreOutOfReach) {
    // Up from Here, Aside at 150 across is out of reach and the highlight stays; down, Edge at
    // exactly 100 across and 120 along is taken.
    show({{"Here", {568, 320}}, {"Aside", {718, 500}}, {"Edge", {468, 200}}});
    screen->highlightButton(item("Here"));
    screen->moveHighlight(QVPScreen::kHighlightUp);
    EXPECT_EQ(highlighted(), "Here");
    screen->moveHighlight(QVPScreen::kHighlightDown);
    EXPECT_EQ(highlighted(), "Edge") << "exactly 100 across is still in reach";
}

TEST_F(Highlight, OfButtonsEquallyFarAlongTheOneLeastFarAcrossWins) {
    // Up from y 320: Forty and Ten are both 100 along, 40 and 10 across, so Ten wins; Farther is
    // 110 along and loses even with 0 across, so distance along ranks first.
    show({{"Here", {568, 320}}, {"Forty", {608, 420}}, {"Ten", {558, 420}}, {"Farther", {568, 430}}});
    screen->highlightButton(item("Here"));
    screen->moveHighlight(QVPScreen::kHighlightUp);
    EXPECT_EQ(highlighted(), "Ten");
}

TEST_F(Highlight, AButtonOnTheOtherSideNeverCountsEvenWhenNearer) {
    // Below is straight down 100, Above is 100 up and 40 across; moving up only looks above, so
    // Above wins.
    show({{"Here", {568, 320}}, {"Above", {608, 420}}, {"Below", {568, 220}}});
    screen->highlightButton(item("Here"));
    screen->moveHighlight(QVPScreen::kHighlightUp);
    EXPECT_EQ(highlighted(), "Above");
}

TEST_F(Highlight, WithNothingHighlightedTheFirstButtonTakesItAndMovesOn) {
    show({{"Low", {568, 150}}, {"High", {568, 490}}});
    // The object map's order is the models' address order.
    auto* first = dynamic_cast<engine::MenuItem*>(screen->objectNodes().begin()->second);
    const bool lowFirst = first == item("Low");
    screen->moveHighlight(lowFirst ? QVPScreen::kHighlightUp : QVPScreen::kHighlightDown);
    EXPECT_EQ(highlighted(), lowFirst ? "High" : "Low");
    // Both buttons share x 568, so nothing lies to the left and the highlight stays.
    screen->moveHighlight(QVPScreen::kHighlightLeft);
    EXPECT_EQ(highlighted(), lowFirst ? "High" : "Low") << "no button to the left: the highlight stays";
}

TEST_F(Highlight, TheOldButtonIsReleasedBeforeTheNewOneIsPressed) {
    show({{"Here", {568, 320}}, {"Above", {568, 490}}});
    std::vector<std::string> calls;
    for (const auto& [name, model] : models) {
        // Each model here is a plain button; the handlers record press and release by name, in
        // order.
        auto* button = static_cast<QVPObjectButton*>(item(name));
        button->setPressHandlers([&calls, n = name](QVPObjectButton*) { calls.push_back("press " + n); },
                                 [&calls, n = name](QVPObjectButton*) { calls.push_back("release " + n); });
    }
    screen->highlightButton(item("Here"));
    screen->moveHighlight(QVPScreen::kHighlightUp);
    // highlightButton presses Here; the move then releases Here before pressing Above.
    EXPECT_EQ(calls, (std::vector<std::string>{"press Here", "release Here", "press Above"}));
}

TEST_F(Highlight, AHiddenButtonNeverTakesTheHighlight) {
    // Unseen is nearest at 100 up and Shown at 200 up; once Unseen is hidden and the screen
    // updated, the move must skip it.
    show({{"Here", {568, 320}}, {"Unseen", {568, 420}}, {"Shown", {568, 520}, 1}});
    item("Unseen")->setVisible(false);
    screen->update(0.0f);
    screen->highlightButton(item("Here"));
    screen->moveHighlight(QVPScreen::kHighlightUp);
    EXPECT_EQ(highlighted(), "Shown");
}

TEST_F(Highlight, TheDefaultButtonIsTheDeepestOfDepthAtLeastZero) {
    // Depths 2, 5 and -1: Five is the deepest, and Below's negative depth keeps it out of the
    // running anyway.
    show({{"Two", {300, 320}, 2}, {"Five", {568, 320}, 5}, {"Below", {836, 320}, -1}});
    LogCapture log;
    screen->hilightDefaultButton();
    EXPECT_TRUE(log.contains("QVPScreenUi -  hilightDefaultButton"));
    EXPECT_EQ(highlighted(), "Five");
}

TEST_F(Highlight, NoDefaultButtonWhenEveryDepthIsNegative) {
    // Every depth is below zero, so no button is highlighted.
    show({{"One", {300, 320}, -1}, {"Two", {568, 320}, -3}});
    screen->hilightDefaultButton();
    EXPECT_EQ(highlighted(), "");
}

TEST_F(Highlight, PressingActivatesTheHighlightedButtonsTarget) {
    show({{"Here", {568, 320}}, {"Above", {568, 490}}});
    std::vector<std::string> activated;
    for (const auto& [name, model] : models)
        item(name)->setCallback([&activated, n = name](engine::Ref*) { activated.push_back(n); });
    // With nothing highlighted the press runs no callback.
    screen->pressHilightButton();
    EXPECT_TRUE(activated.empty()) << "nothing is highlighted";

    screen->highlightButton(item("Here"));
    screen->moveHighlight(QVPScreen::kHighlightUp);
    LogCapture log;
    // After the move Above is highlighted, so its callback alone runs and the press and activation
    // are logged.
    screen->pressHilightButton();
    EXPECT_EQ(activated, std::vector<std::string>{"Above"});
    EXPECT_TRUE(log.contains("press hilight button"));
    EXPECT_TRUE(log.contains("button activated"));
}

// The sound button's selected face says the sound is off: the highlight leaves
// that face alone and grows the button instead, and Enter toggles it.
TEST_F(Highlight, AMuteButtonKeepsItsFaceUnderTheHighlightAndGrowsInstead) {
    // Both sounds start on, so the sound button's face starts unselected; Here's depth 1 makes it
    // the default.
    settings()->muteEffects = false;
    settings()->muteBackground = false;
    show({{"Here", {568, 320}, 1}, {"Sound", {568, 490}, 0, "kMuteAllSound"}});
    screen->hilightDefaultButton();
    screen->moveHighlight(QVPScreen::kHighlightUp);
    EXPECT_FALSE(item("Sound")->isSelected()) << "the sound is on, and its face says so";
    EXPECT_TRUE(grown("Sound"));
    EXPECT_FALSE(item("Here")->isSelected());

    // Enter on the grown button mutes both channels and turns its face to selected, and it stays
    // grown.
    screen->pressHilightButton();
    EXPECT_TRUE(settings()->muteEffects && settings()->muteBackground);
    EXPECT_TRUE(item("Sound")->isSelected()) << "the face says the sound is off";
    EXPECT_TRUE(grown("Sound")) << "and the highlight stays";

    // Moving away returns the highlight to Here and drops the growth, but the face keeps showing
    // muted; moving back grows it again and presses nothing.
    screen->moveHighlight(QVPScreen::kHighlightDown);
    EXPECT_TRUE(item("Here")->isSelected());
    EXPECT_TRUE(item("Sound")->isSelected()) << "still off";
    EXPECT_FALSE(grown("Sound"));
    screen->moveHighlight(QVPScreen::kHighlightUp);
    EXPECT_TRUE(grown("Sound")) << "a muted button takes the highlight too";
    EXPECT_TRUE(item("Sound")->isSelected());
    EXPECT_FALSE(item("Here")->isSelected());
    EXPECT_TRUE(settings()->muteEffects && settings()->muteBackground) << "moving presses nothing";
}

// A muted button shows its selected face but is not the highlight: the keys
// neither move from it nor press it.
TEST_F(Highlight, AMutedButtonIsNeitherTheHighlightNorPressedForIt) {
    // Starting muted, the sound button shows its selected face from the build though nothing holds
    // the highlight.
    settings()->muteEffects = true;
    settings()->muteBackground = true;
    show({{"Here", {568, 320}, 1}, {"Above", {568, 490}}, {"Sound", {300, 320}, 0, "kMuteAllSound"},
          {"Above Sound", {300, 490}}});
    std::vector<std::string> activated;
    for (const char* name : {"Here", "Above", "Above Sound"})
        item(name)->setCallback([&activated, name](engine::Ref*) { activated.push_back(name); });
    // Nothing is highlighted, so the press leaves the mute settings alone even though the sound
    // button is selected.
    screen->pressHilightButton();
    EXPECT_TRUE(settings()->muteEffects && settings()->muteBackground) << "nothing is highlighted";

    // The default goes to Here at depth 1, and up leads to Above rather than Above Sound, so the
    // highlight moved from Here, not from the selected sound button.
    screen->hilightDefaultButton();
    screen->moveHighlight(QVPScreen::kHighlightUp);
    EXPECT_TRUE(item("Above")->isSelected()) << "the highlight moved from where it was";
    EXPECT_FALSE(item("Above Sound")->isSelected());
    // Only Above's callback runs; the sound button keeps its selected face and never grows.
    screen->pressHilightButton();
    EXPECT_EQ(activated, std::vector<std::string>{"Above"});
    EXPECT_TRUE(settings()->muteEffects && settings()->muteBackground);
    EXPECT_TRUE(item("Sound")->isSelected());
    EXPECT_FALSE(grown("Sound"));
}

// Passing over a switch leaves it as it is; Enter on it flips it as a click does.
TEST_F(Highlight, ASwitchKeepsItsStateUnderTheHighlightAndEnterFlipsIt) {
    // Switch states are cleared here and at the end so the switch starts on and no state leaks
    // into other tests.
    switchStates().clear();
    switchAt = engine::Vec2(568, 490);
    show({{"Here", {568, 320}, 1}});
    auto* toggle = dynamic_cast<QVPObjectButtonSwitch*>(item("Switch"));
    ASSERT_NE(toggle, nullptr);
    // Here's depth 1 makes it the default; the switch, 170 up, is reached by moving up.
    screen->hilightDefaultButton();
    screen->moveHighlight(QVPScreen::kHighlightUp);
    EXPECT_TRUE(toggle->isOn()) << "the highlight flips nothing";
    EXPECT_TRUE(grown("Switch"));
    EXPECT_FALSE(item("Here")->isSelected());
    screen->moveHighlight(QVPScreen::kHighlightDown);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(grown("Switch"));
    EXPECT_EQ(highlighted(), "Here");

    screen->moveHighlight(QVPScreen::kHighlightUp);
    // Enter flips the switch off as a click would, which also unselects it, while the growth keeps
    // showing the highlight.
    screen->pressHilightButton();
    EXPECT_FALSE(toggle->isOn()) << "Enter flips it";
    EXPECT_FALSE(toggle->isSelected());
    EXPECT_TRUE(grown("Switch"));
    screen->pressHilightButton();
    EXPECT_TRUE(toggle->isOn()) << "and back";
    screen->moveHighlight(QVPScreen::kHighlightDown);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(highlighted(), "Here");
    switchStates().clear();
}

// A button taken off the screen takes the highlight with it.
TEST_F(Highlight, ARemovedButtonTakesTheHighlightAway) {
    show({{"Here", {568, 320}, 1}, {"Above", {568, 490}}});
    std::vector<std::string> activated;
    item("Above")->setCallback([&activated](engine::Ref*) { activated.push_back("Above"); });
    screen->hilightDefaultButton();
    // Here held the highlight; once it is removed, the press finds no button to activate.
    screen->removeObject(models.at("Here"));
    screen->pressHilightButton();
    EXPECT_TRUE(activated.empty());
    // With nothing highlighted the first remaining button, Above, takes the highlight, and with
    // nothing below it the highlight stays there.
    screen->moveHighlight(QVPScreen::kHighlightDown);
    EXPECT_EQ(highlighted(), "Above") << "the only button left takes the highlight";
}
