#include "model/components/logic/QVModelComponentFollow.h"

QVModelComponentFollow::QVModelComponentFollow(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentFollow::QVModelComponentFollow(const QVModelComponentFollow& source) : QVModelIdentity(source) {}
