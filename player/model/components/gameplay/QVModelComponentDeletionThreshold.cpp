#include "model/components/gameplay/QVModelComponentDeletionThreshold.h"

QVModelComponentDeletionThreshold::QVModelComponentDeletionThreshold(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentDeletionThreshold::QVModelComponentDeletionThreshold(const QVModelComponentDeletionThreshold& source) : QVModelIdentity(source) {}
