#pragma once

#include <string>

#include "model/QVAttribute.h"
#include "model/QVKeyDictionary.h"
#include "model/attributes/QVValueRecord.h"

// An attribute holding one value of the type, written under "value".
template <typename T>
class QVAttributeValue : public QVAttribute {
public:
    QVAttributeValue(const std::string& name, QVModel* owner, const T& initial = T{})
        : QVAttribute(name, owner), value_(initial) {}
    QVAttributeValue(const std::string& name, QVModel* owner, const QVAttributeValue& source)
        : QVAttribute(name, owner, source), value_(source.value_) {}

    void registerKeys() const override {
        QVAttribute::registerKeys();
        registerKeyName("value");
    }

    void pack(QVMessagePackMap& map) const override {
        QVAttribute::pack(map);
        QVValueRecord<T>::write(map, "value", value_);
    }

    // Own keys first, then the base's; stored as read, without notification.
    void unpack(const QVMessagePackMap& map) override {
        QVValueRecord<T>::read(map, "value", value_);
        QVAttribute::unpack(map);
    }

    const T& value() const { return value_; }

    // The owner hears of a real change unless silent.
    void setValue(const T& value, bool silent = false) {
        if (value == value_) return;
        value_ = value;
        if (!silent) notifyOwner(kValueChanged);
    }

private:
    T value_;
};
