// What a signal costs. The signal side sends a number from one component's
// output port through its compound to another component's input, which adds
// it to a sum; the bare side makes a direct call doing the same add. Each
// iteration runs a thousand of each, one side after the other, timed alike in
// wall-clock time, so the ratio "x_direct" compares figures of one moment of
// the machine; the aim is to stay within 3.
#include <benchmark/benchmark.h>

#include <memory>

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

}  // namespace

BENCHMARK(BM_NumberThroughTheCompound);
