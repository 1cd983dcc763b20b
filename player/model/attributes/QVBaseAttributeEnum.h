/*
 * Holds an enumeration as a 32-bit integer, writes and reads it under one key, and tells the owner
 * when a setter really changes it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "model/QVAttribute.h"
#include "model/QVAttributeKeys.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"

// An enumeration value, stored under "enum" as a plain integer; the values are the
// declaring model's and are not checked.
template <typename E>
class QVBaseAttributeEnum : public QVAttribute {
public:
    QVBaseAttributeEnum(const std::string& name, QVModel* owner, int hasVariance = 0)
        : QVAttribute(name, owner, hasVariance) {}
    QVBaseAttributeEnum(const std::string& name, QVModel* owner, const QVBaseAttributeEnum& source)
        : QVAttribute(name, owner, source), value_(source.value_) {}

    void registerKeys() const override {
        QVAttribute::registerKeys();
        registerKeyName("enum");
    }

    void pack(QVMessagePackMap& map) const override {
        QVAttribute::pack(map);
        map.setInt("enum", value_);
    }

    // A record without "enum" means 0.
    void unpack(const QVMessagePackMap& map) override {
        // The base keys are read before the value. A missing key resets the value to 0 instead of
        // keeping the old one, and nothing is notified.
        QVAttribute::unpack(map);
        std::int32_t value = 0;
        map.getInt(QVAttributeKeys::enumValue, value);
        value_ = value;
    }

    std::int32_t value() const { return value_; }
    E enumValue() const { return static_cast<E>(value_); }

    // Goes through setIntValue, so both setters share its test: an equal value is neither stored
    // nor notified.
    void setValue(E value, bool silent = false) { setIntValue(static_cast<std::int32_t>(value), silent); }
    void setIntValue(std::int32_t value, bool silent = false) {
        if (value == value_) return;
        value_ = value;
        if (!silent) notifyOwner(kValueChanged);
    }

private:
    std::int32_t value_ = 0;
};
