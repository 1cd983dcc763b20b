/*
 * Builds a game in which a "Caller" script, at its 30th update, emits true on "Out". That port
 * enables a global "Jump" trigger that ignores the rules. 600 instances of one "Crate" asset each
 * hear "Jump" on their physics body and pass it to a "Left" and a "Right" script. Every listener
 * adds one to a counter on globalThis, and the caller logs that counter right after its emit. The
 * run must therefore log "heard 1200", with no "[QVCompound]" line anywhere.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/QVAttribute.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/events/QVModelComponentTriggerBrainEvent.h"
#include "model/components/physics/QVModelComponentBrainEvent.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/references/QVAttributeBrainEvent.h"
#include "model/resources/QVModelBrainEvent.h"
#include "support/OneEntityGame.h"
#include "support/PlayerRun.h"

namespace {

// Laid out in rows of 30: crate n stands at x = n % 30, z = n / 30, so crate 45 is at (15, 0, 1).
// Two listeners each means 1200 signals in all.
constexpr int kCrates = 600;

// Once every crate has started, raises the event through its "Out" and says
// how many of the crates' components heard it.
const char kCrowdCallerScript[] = R"(var frames = 0;

function update(dt) {
    if (++frames != 30) return;
    component.emitSignal("Out", true);
    log("heard " + (globalThis.heard || 0));
}
)";

// The caller reads this same counter, so the test expects every script to share one globalThis.
const char kCrateListenerScript[] = R"(function signal(port, value) { globalThis.heard = (globalThis.heard || 0) + 1; })";

// Makes a script component with the given text and a single port; portType picks whether that port
// is an input or an output.
std::shared_ptr<QVModelComponentScript> crowdScript(const std::string& name, const char* text, const char* port,
                                               int portType) {
    auto component = QVModel::makeModel<QVModelComponentScript>(name);
    component->setScript(text);
    (new QVAttribute(port, component.get()))->setPortType(portType, true);
    return component;
}

// Crates of one asset in a row, each passing the "Jump" event from its body's
// port to a "Left" and a "Right" script.
void addCrates(QVGameBuilder& game, QVModelScene& scene, const std::shared_ptr<QVModelBrainEvent>& jump) {
    auto crate = QVModel::makeModel<QVModelAssetObstacle>("Crate");
    auto body = QVModel::makeModel<QVModelComponentPhysics3D>("Crate Body");
    // A static body, so the crates stay where they are placed.
    body->attributeAs<QVAttributeStringList>("Object Type")->setValue("kStatic", true);
    // Once this component named "Jump" is a child of the body, the body has a "Jump" attribute,
    // which is wired to each listener's "In" below.
    auto listens = QVModel::makeModel<QVModelComponentBrainEvent>("Jump");
    listens->eventAttribute()->setModel(jump);
    body->appendChild(listens);
    crate->appendChild(body);
    // Every model, child or not, is also registered with the builder.
    game.addModel(crate);
    game.addModel(body);
    game.addModel(listens);
    for (const char* side : {"Left", "Right"}) {
        auto listener = crowdScript(side, kCrateListenerScript, "In", QVBaseAttribute::kInputPort);
        body->attribute("Jump")->connect(listener->attribute("In"), true);
        crate->appendChild(listener);
        game.addModel(listener);
    }
    // The crates are instances of the one asset, so each of them carries the same body and the
    // same two wired scripts.
    for (int n = 0; n < kCrates; ++n) {
        auto entity = QVModel::makeModel<QVModelEntityAsset>("Crate " + std::to_string(n), crate);
        entity->setPosition({static_cast<float>(n % 30), 0.0f, static_cast<float>(n / 30)});
        scene.appendChild(entity);
        game.addModel(entity);
    }
}

// A "Caller" entity whose script's "Out" feeds a global "Jump" trigger that
// ignores the rules, and the crowd of crates listening for "Jump".
void writeCrowdGame(const std::filesystem::path& folder) {
    auto jump = QVModel::makeModel<QVModelBrainEvent>("Jump");
    auto caller = crowdScript("Caller", kCrowdCallerScript, "Out", QVBaseAttribute::kOutputPort);
    auto call = QVModel::makeModel<QVModelComponentTriggerBrainEvent>("Call");
    // Global makes the event reach entities other than the Caller. Ignore Rules drops any rule
    // check before it is raised.
    call->attributeAs<QVAttributeBool>("Global")->setValue(true, true);
    call->attributeAs<QVAttributeBool>("Ignore Rules")->setValue(true, true);
    call->attributeAs<QVAttributeBrainEvent>("Event")->setModel(jump);
    // Emitting true on "Out" sets the trigger's "Enabled" attribute, which is what raises "Jump".
    caller->attribute("Out")->connect(call->attribute("Enabled"), true);
    OneEntityGame::write(folder, "Signal Crowd", "Crowd World", "Caller", {caller, call},
                         [&](QVGameBuilder& game, QVModelScene& scene) {
                             game.addModel(jump);
                             addCrates(game, scene, jump);
                         });
}

}  // namespace

TEST(SignalBroadcastRun, AGlobalEventSetOffByASignalReachesEveryComponentOfACrowd) {
    PlayerRun player;
    writeCrowdGame(player.gameFolder());
    PlayerRun::Result run = player.run(OneEntityGame::playFor(150));
    ASSERT_FALSE(run.timedOut) << run.logText();
    EXPECT_EQ(run.exitCode, 0) << run.logText();
    // The count is logged in the same update as the emit, so all 1200 deliveries must already be
    // done when emitSignal returns.
    EXPECT_GE(run.find("JS Log: heard " + std::to_string(2 * kCrates)), 0) << run.logText();
    // No "[QVCompound]" message, such as a signal loop cut, may appear for this fan-out.
    EXPECT_LT(run.find("[QVCompound]"), 0) << run.logText();
}
