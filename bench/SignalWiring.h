#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "PairedTiming.h"
#include "components/QVComponentFactory.h"
#include "model/QVAttribute.h"
#include "model/components/gameplay/QVModelComponentDamage.h"
#include "model/objects/screens/QVModelScene.h"
#include "world3d/QVCompound.h"

// A world's compound holding the sender, a damage component made by `makeSender`,
// and the receiver, wired from the sender's "Out" to the receiver's "In".
// Answers the compound and the sender's output port.
template <typename MakeSender>
std::unique_ptr<QVCompound> wireSenderToReceiver(MakeSender makeSender, const std::shared_ptr<QVModel>& receiver,
                                                 QVBaseAttribute*& output) {
    QVComponentFactory::addKind(QVModelComponentDamage::staticTypeId(), makeSender);
    auto scene = QVModel::makeModel<QVModelScene>("World");
    auto sender = QVModel::makeModel<QVModelComponentDamage>("Sender");
    output = new QVAttribute("Out", sender.get());
    output->setPortType(QVBaseAttribute::kOutputPort, true);
    auto* input = new QVAttribute("In", receiver.get());
    input->setPortType(QVBaseAttribute::kInputPort, true);
    output->connect(input, true);
    scene->appendChild(sender);
    scene->appendChild(receiver);
    auto compound = std::make_unique<QVCompound>(scene);
    QVComponentFactory::removeKind(QVModelComponentDamage::staticTypeId());
    return compound;
}

// Times `perRun` signals through the compound against `perRun` direct calls in
// each iteration, both in wall-clock time, and reports both mean costs and
// "x_direct", the median over the iterations of the signals' time over the
// direct calls'. Answers the number of signals sent.
template <typename Direct>
double timeSignalsAgainstDirect(benchmark::State& state, QVCompound& compound, QVComponent* from,
                                QVBaseAttribute* output, int perRun, Direct direct) {
    using Clock = std::chrono::steady_clock;
    auto secondsSince = [](Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    PairedTiming timing;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        for (int signal = 0; signal < perRun; ++signal) compound.emitNumber(from, output, 1.0f);
        const double emitSeconds = secondsSince(start);
        start = Clock::now();
        for (int signal = 0; signal < perRun; ++signal) direct();
        timing.add(emitSeconds, secondsSince(start));
    }
    timing.report(state, "x_direct", "ns", 1e9, "signal", "direct", perRun);
    return double(state.iterations()) * perRun;
}
