/*
 * Event component model with Game Over and Menu Jump as input ports and a Pause Current World
 * flag. It adds a key to those the base registers and extra steps to the base's loading.
 */
#include "model/components/events/QVModelComponentEvent.h"

#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/attributes/QVAttributeBool.h"

const QVAttributeRow QVModelComponentEvent::kAttributes[] = {
    {"Game Over", &QVModelComponentEvent::gameOver_, QVPort::Input},
    {"Menu Jump", &QVModelComponentEvent::menuJump_, QVPort::Input},
    {"Pause Current World", &QVModelComponentEvent::pauseCurrentWorld_},
};

QVModelComponentEvent::QVModelComponentEvent(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentEvent::QVModelComponentEvent(const QVModelComponentEvent& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

bool QVModelComponentEvent::pauseCurrentWorld() const { return pauseCurrentWorld_->value(); }

void QVModelComponentEvent::registerKeys() const {
    QVModel::registerKeys();
    // Checked at each call, so the navigation key appears only while Menu Jump has links.
    if (!menuJump_->connectedAttributes().empty()) registerKeyName("qv-nav_" + name());
}

void QVModelComponentEvent::unpack(const QVMessagePackMap& map) {
    QVModel::unpack(map);
    QVMessagePackMap legacy;
    // When there is no such map, or no bool under "value" in it, the value read by the base stays.
    if (!map.getMap("Puase Current World", legacy)) return;
    bool pause = false;
    if (legacy.getBool("value", pause)) pauseCurrentWorld_->setValue(pause, true);
}
