#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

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
// each iteration and reports both costs and their ratio "x_direct". Answers the
// number of signals sent.
template <typename Direct>
double timeSignalsAgainstDirect(benchmark::State& state, QVCompound& compound, QVComponent* from,
                                QVBaseAttribute* output, int perRun, Direct direct) {
    using Clock = std::chrono::steady_clock;
    auto secondsSince = [](Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double emitSeconds = 0.0;
    double directSeconds = 0.0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        for (int signal = 0; signal < perRun; ++signal) compound.emitNumber(from, output, 1.0f);
        emitSeconds += secondsSince(start);
        start = Clock::now();
        for (int signal = 0; signal < perRun; ++signal) direct();
        directSeconds += secondsSince(start);
    }
    const double signals = double(state.iterations()) * perRun;
    state.counters["ns/signal"] = emitSeconds / signals * 1e9;
    state.counters["ns/direct"] = directSeconds / signals * 1e9;
    state.counters["x_direct"] = emitSeconds / directSeconds;
    return signals;
}
