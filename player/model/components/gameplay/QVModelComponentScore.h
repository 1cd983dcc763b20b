/*
 * Declares the score component: three flags, one per counter, each read through a bool attribute
 * pointer. The pointers start null and are set only from the kAttributes rows in the constructors.
 * Every getter relies on this, since none checks for null.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;

// Which score counters a 2D scene resets.
class QVModelComponentScore : public QVModelIdentity<QVModelComponentScore, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentScore";
    static constexpr const char* kDefaultName = "Score";

    explicit QVModelComponentScore(const std::string& name);
    QVModelComponentScore(const QVModelComponentScore& source);

    bool resetCoins() const;
    bool resetPoints() const;
    bool resetDistance() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* resetCoins_ = nullptr;
    QVAttributeBool* resetPoints_ = nullptr;
    QVAttributeBool* resetDistance_ = nullptr;
};
