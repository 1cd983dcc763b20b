/*
 * Sets up the score component's three bool attributes from kAttributes and returns each one as a
 * flag. None of the rows gives a default value, so a new component starts with whatever a bool row
 * without a default receives.
 */
#include "model/components/gameplay/QVModelComponentScore.h"

#include "model/attributes/QVAttributeBool.h"

const QVAttributeRow QVModelComponentScore::kAttributes[] = {
    {"Reset Coins", &QVModelComponentScore::resetCoins_},
    {"Reset Points", &QVModelComponentScore::resetPoints_},
    {"Reset Distance", &QVModelComponentScore::resetDistance_},
};

QVModelComponentScore::QVModelComponentScore(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentScore::QVModelComponentScore(const QVModelComponentScore& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

bool QVModelComponentScore::resetCoins() const { return resetCoins_->value(); }
bool QVModelComponentScore::resetPoints() const { return resetPoints_->value(); }
bool QVModelComponentScore::resetDistance() const { return resetDistance_->value(); }
