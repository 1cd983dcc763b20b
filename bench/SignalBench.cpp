// What a signal costs. The signal side sends a number from one component's
// output port through its compound to another component's input, which adds
// it to a sum; the bare side makes a direct call doing the same add. Each
// iteration runs a thousand of each, one side after the other, timed alike in
// wall-clock time, so the ratio "x_direct" compares figures of one moment of
// the machine; the aim is to stay within 3.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "components/QVComponent.h"
#include "components/QVComponentFactory.h"
#include "model/QVAttribute.h"
#include "model/components/gameplay/QVModelComponentDamage.h"
#include "model/objects/screens/QVModelScene.h"
#include "world3d/QVCompound.h"
#include "SignalWiring.h"

namespace {

constexpr int kSignalsPerRun = 1000;

class Adder : public QVComponent {
public:
    void receiveNumber(QVComponent*, QVBaseAttribute*, float value) override { sum += value; }
    float sum = 0.0f;
};

// The same add as a plain call the compiler may not inline away.
[[gnu::noinline]] void addDirectly(float& sum, float value) {
    sum += value;
    benchmark::ClobberMemory();
}

struct Wiring {
    Wiring() {
        // The receiver's model is a damage component too: the factory makes both as adders.
        compound = wireSenderToReceiver([] { return new Adder(); }, QVModel::makeModel<QVModelComponentDamage>("Receiver"),
                                        output);
        from = compound->getComponentByName("Sender");
        to = dynamic_cast<Adder*>(compound->getComponentByName("Receiver"));
    }

    std::unique_ptr<QVCompound> compound;
    QVBaseAttribute* output = nullptr;
    QVComponent* from = nullptr;
    Adder* to = nullptr;
};

void BM_NumberThroughTheCompound(benchmark::State& state) {
    Wiring wiring;
    float directSum = 0.0f;
    timeSignalsAgainstDirect(state, *wiring.compound, wiring.from, wiring.output, kSignalsPerRun,
                             [&] { addDirectly(directSum, 1.0f); });
    if (wiring.to->sum != directSum) state.SkipWithError("the two sums differ");
}

// Passes every number it receives on through its "Out" port.
class Echo : public QVComponent {
public:
    void receiveNumber(QVComponent*, QVBaseAttribute*, float value) override {
        ++deliveries;
        compound()->emitNumber(this, model()->attribute("Out"), value);
    }
    static inline long deliveries = 0;
};

// One key press into a game whose outputs are wired back to its inputs: the
// key's port feeds the first of four echoes in two rings through one port that
// fans out (e0 to e1 and e2, e1 to e2, e2 to e3, e3 to e0). Every way round
// the rings is walked until e0's port would nest a third time. Reports the
// time of one press and the deliveries it made; the loop's log lines are those
// of the run's standard error.
void BM_KeyPressIntoALoopedWiring(benchmark::State& state) {
    QVComponentFactory::addKind(QVModelComponentDamage::staticTypeId(), [] { return new Echo(); });
    auto scene = QVModel::makeModel<QVModelScene>("World");
    auto key = QVModel::makeModel<QVModelComponentDamage>("Key");
    auto* pressed = new QVAttribute("Out", key.get());
    pressed->setPortType(QVBaseAttribute::kOutputPort, true);
    scene->appendChild(key);
    std::vector<QVBaseAttribute*> in, out;
    for (int n = 0; n < 4; ++n) {
        auto echo = QVModel::makeModel<QVModelComponentDamage>("e" + std::to_string(n));
        in.push_back(new QVAttribute("In", echo.get()));
        in.back()->setPortType(QVBaseAttribute::kInputPort, true);
        out.push_back(new QVAttribute("Out", echo.get()));
        out.back()->setPortType(QVBaseAttribute::kOutputPort, true);
        scene->appendChild(echo);
    }
    pressed->connect(in[0], true);
    for (auto [from, to] : {std::pair{0, 1}, {0, 2}, {1, 2}, {2, 3}, {3, 0}}) out[from]->connect(in[to], true);
    QVCompound compound(scene);
    QVComponentFactory::removeKind(QVModelComponentDamage::staticTypeId());
    QVComponent* keyComponent = compound.getComponentByName("Key");
    Echo::deliveries = 0;
    for (auto _ : state) compound.emitNumber(keyComponent, pressed, 1.0f);
    state.counters["deliveries_per_press"] = static_cast<double>(Echo::deliveries) / static_cast<double>(state.iterations());
}

// One signal into 24 diamonds in a row (each joint feeds two echoes that
// both feed the next joint), which reach the last joint along 2^24 paths
// without a loop. Reports the time of one signal and the deliveries it made
// before the ports reached along too many paths were cut.
void BM_SignalIntoTwentyFourDiamonds(benchmark::State& state) {
    QVComponentFactory::addKind(QVModelComponentDamage::staticTypeId(), [] { return new Echo(); });
    auto scene = QVModel::makeModel<QVModelScene>("World");
    const auto echo = [&scene](const std::string& name) {
        auto model = QVModel::makeModel<QVModelComponentDamage>(name);
        (new QVAttribute("In", model.get()))->setPortType(QVBaseAttribute::kInputPort, true);
        (new QVAttribute("Out", model.get()))->setPortType(QVBaseAttribute::kOutputPort, true);
        scene->appendChild(model);
        return model;
    };
    const auto link = [](QVModel& from, QVModel& to) { from.attribute("Out")->connect(to.attribute("In"), true); };
    auto start = echo("j0");
    auto joint = start;
    for (int d = 0; d < 24; ++d) {
        auto next = echo("j" + std::to_string(d + 1));
        for (const char* side : {"l", "r"}) {
            auto between = echo(side + std::to_string(d));
            link(*joint, *between);
            link(*between, *next);
        }
        joint = next;
    }
    QVCompound compound(scene);
    QVComponentFactory::removeKind(QVModelComponentDamage::staticTypeId());
    QVComponent* first = compound.getComponentByName("j0");
    Echo::deliveries = 0;
    for (auto _ : state) compound.emitNumber(first, start->attribute("Out"), 1.0f);
    state.counters["deliveries_per_signal"] =
        static_cast<double>(Echo::deliveries) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_NumberThroughTheCompound);
BENCHMARK(BM_KeyPressIntoALoopedWiring)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SignalIntoTwentyFourDiamonds)->Iterations(10)->Unit(benchmark::kMillisecond);
