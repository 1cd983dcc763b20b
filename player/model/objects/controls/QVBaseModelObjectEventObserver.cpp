/*
 * Sets up six table attributes plus an output port attribute that carries the model's own name,
 * and renames the port after unpacking so it follows the stored model name. A new model creates
 * the port, and a copy finds it by that name.
 */
#include "model/objects/controls/QVBaseModelObjectEventObserver.h"

#include "base/debugLog.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeUInt.h"

// Defaults are limit 1000, plays before redirect 1, time 1000 and pause on. Event type and
// function have no default.
const QVAttributeRow QVBaseModelObjectEventObserver::kAttributes[] = {
    {"Event Type", &QVBaseModelObjectEventObserver::eventType_},
    {"Limit Number", &QVBaseModelObjectEventObserver::limitNumber_, 1000.0},
    {"Plays Before Redirect", &QVBaseModelObjectEventObserver::playsBeforeRedirect_, 1.0},
    {"Time", &QVBaseModelObjectEventObserver::time_, 1000},
    {"Function", &QVBaseModelObjectEventObserver::function_},
    {"Pause Current World", &QVBaseModelObjectEventObserver::pauseCurrentWorld_, true},
};

QVBaseModelObjectEventObserver::QVBaseModelObjectEventObserver(const std::string& name) : QVModelObject(name) {
    QVAttributeRow::createAll(*this, kAttributes);
    // One connection at most: connecting the port anew drops the link it had.
    redirectPort_ = new QVAttribute(name, this);
    redirectPort_->setPortType(QVBaseAttribute::kOutputPort, true);
    redirectPort_->setMultipleConnections(false);
}

QVBaseModelObjectEventObserver::QVBaseModelObjectEventObserver(const QVBaseModelObjectEventObserver& source) : QVModelObject(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
    // Looked up by the model's name, as the constructor named it. If no attribute of that name is
    // a QVAttribute, the cast leaves the port null, and unpack tolerates that.
    redirectPort_ = dynamic_cast<QVAttribute*>(attribute(this->name()));
}

void QVBaseModelObjectEventObserver::unpack(const QVMessagePackMap& map) {
    // The base runs first, so name() already returns the stored name when the port is compared.
    QVModelObject::unpack(map);
    // A stored name that another attribute already carries cannot name the port too; the
    // port then keeps the name it had rather than failing the whole load.
    const std::string stored = name();
    // Nothing to do without a port, or when the port already carries the stored name.
    if (!redirectPort_ || redirectPort_->name() == stored) return;
    if (hasAttribute(stored)) {
        debugLog("[QVModelObjectEventObserver] port keeps its name, \"%s\" is taken", stored.c_str());
        return;
    }
    redirectPort_->setName(stored);
}

const std::string& QVBaseModelObjectEventObserver::getEventType() const { return eventType_->value(); }
const std::string& QVBaseModelObjectEventObserver::getFunction() const { return function_->value(); }
// Read from an unsigned attribute, so the result is never negative.
std::uint32_t QVBaseModelObjectEventObserver::getTime() const { return time_->value(); }
