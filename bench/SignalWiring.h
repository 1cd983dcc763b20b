#pragma once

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
