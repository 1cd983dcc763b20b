#include "model/components/gameplay/QVModelComponentScore.h"

#include "model/attributes/QVAttributeBool.h"

const QVAttributeSpec QVModelComponentScore::kAttributes[] = {
    {"Reset Coins", &QVModelComponentScore::resetCoins_},
    {"Reset Points", &QVModelComponentScore::resetPoints_},
    {"Reset Distance", &QVModelComponentScore::resetDistance_},
};

QVModelComponentScore::QVModelComponentScore(const std::string& name) : QVModelIdentity(name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

QVModelComponentScore::QVModelComponentScore(const QVModelComponentScore& source) : QVModelIdentity(source) {
    QVAttributeSpec::bindAll(*this, kAttributes);
}

bool QVModelComponentScore::resetCoins() const { return resetCoins_->value(); }
bool QVModelComponentScore::resetPoints() const { return resetPoints_->value(); }
bool QVModelComponentScore::resetDistance() const { return resetDistance_->value(); }
