#include "model/components/gameplay/QVModelComponentScore.h"

QVModelComponentScore::QVModelComponentScore(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentScore::QVModelComponentScore(const QVModelComponentScore& source) : QVModelIdentity(source) {}
