/*
 * Declares the wake-up component: two string getters and two float getters, each reading one
 * attribute pointer. The pointers start null, and only the kAttributes rows in the constructors
 * set them. No getter checks for null, so removing a row from that table breaks its getter.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeFloat;
class QVAttributeStringList;

// When a 2D unit wakes up and falls asleep.
class QVModelComponentWakeup : public QVModelIdentity<QVModelComponentWakeup, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentWakeup";
    static constexpr const char* kDefaultName = "Wake Up";

    explicit QVModelComponentWakeup(const std::string& name);
    QVModelComponentWakeup(const QVModelComponentWakeup& source);

    const std::string& wakeUp() const;
    float wakeupDistance() const;
    const std::string& sleep() const;
    float sleepDistance() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeStringList* wakeUp_ = nullptr;
    QVAttributeFloat* wakeupDistance_ = nullptr;
    QVAttributeStringList* sleep_ = nullptr;
    QVAttributeFloat* sleepDistance_ = nullptr;
};
