// What a signal into a script costs. The signal side sends a number from a
// component's output port through its compound to a script component, whose
// "signal" function adds it to a variable. The bare side calls that same
// function straight through the engine (JS_CallFunctionValue), the function
// looked up once and the arguments prepared once. Each iteration runs a
// thousand of each, one side after the other, timed alike in wall-clock time,
// so the ratio "x_direct" compares figures of one moment of the machine; the
// aim is to stay within 2.
#include <benchmark/benchmark.h>

#include <memory>

#include <jsapi.h>
#include <js/ValueArray.h>

#include "app/QVPAppDelegate.h"
#include "components/QVComponent.h"
#include "components/QVComponentFactory.h"
#include "model/QVAttribute.h"
#include "model/QVModelController.h"
#include "model/components/QVModelComponentScript.h"
#include "model/components/gameplay/QVModelComponentDamage.h"
#include "model/objects/screens/QVModelScene.h"
#include "script/QVScriptContext.h"
#include "script/QVScriptRuntime.h"
#include "script/QVScriptStrings.h"
#include "script/api/QVScriptClassTable.h"
#include "world3d/QVCompound.h"
#include "SignalWiring.h"

namespace {

constexpr int kSignalsPerRun = 1000;

const char kAdder[] = "var sum = 0; function signal(port, value, sender) { sum += value; }"
                      "component.sum = function () { return sum; };";

// A sender and a script component in a world's compound, in the application's script context.
struct ScriptWiring {
    ScriptWiring() {
        delegate.setScriptContextFactory([]() -> std::unique_ptr<QVApplicationScript> {
            return createApplicationScriptContext();
        });
        delegate.createScriptContext();
        auto receiver = QVModel::makeModel<QVModelComponentScript>("Receiver");
        QVModelController::shared()->addModel(receiver);
        receiver->setScript(kAdder);
        compound = wireSenderToReceiver([] { return new QVComponent(); }, receiver, output);
        from = compound->getComponentByName("Sender");
        to = compound->getComponentByName("Receiver");
    }
    ~ScriptWiring() {
        compound.reset();
        delegate.dropScriptContext();
        QVModelController::shared()->clean();
    }

    QVScriptContext& context() { return *dynamic_cast<QVScriptContext*>(delegate.scriptContext()); }

    QVPAppDelegate delegate;
    std::unique_ptr<QVCompound> compound;
    QVBaseAttribute* output = nullptr;
    QVComponent* from = nullptr;
    QVComponent* to = nullptr;
};

std::unique_ptr<ScriptWiring>& wiringInstance() {
    static std::unique_ptr<ScriptWiring> wiring;
    return wiring;
}

void BM_NumberIntoAScript(benchmark::State& state) {
    std::unique_ptr<ScriptWiring>& instance = wiringInstance();
    if (!instance) instance = std::make_unique<ScriptWiring>();
    ScriptWiring& wiring = *instance;
    if (!wiring.to || !wiring.to->jsObject()) return state.SkipWithError("no script component");

    JSContext* cx = wiring.context().engineContext();
    JS::RootedObject object(cx, wiring.to->jsObject());
    JSAutoRealm realm(cx, object);
    JS::RootedValueArray<3> args(cx);
    args[0].setString(stringToJs(cx, "In"));
    args[1].setInt32(1);
    args[2].setObjectOrNull(wiring.from->jsObject());
    JS::RootedValue ignored(cx);
    JS::RootedValue before(cx);
    JS_CallFunctionName(cx, object, "sum", JS::HandleValueArray::empty(), &before);
    JS::RootedValue signal(cx);
    if (!JS_GetProperty(cx, object, "signal", &signal) || !signal.isObject())
        return state.SkipWithError("the script has no signal function");

    const double signals =
        timeSignalsAgainstDirect(state, *wiring.compound, wiring.from, wiring.output, kSignalsPerRun,
                                 [&] { JS_CallFunctionValue(cx, object, signal, args, &ignored); });
    JS::RootedValue after(cx);
    JS_CallFunctionName(cx, object, "sum", JS::HandleValueArray::empty(), &after);
    if (after.toNumber() - before.toNumber() != 2.0 * signals) state.SkipWithError("a signal went missing");
}

}  // namespace

BENCHMARK(BM_NumberIntoAScript);

// The script engine must be shut down before the process exits.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wiringInstance().reset();
    QVScriptRuntime::shutDown();
    return 0;
}
