#include "model/objects/controls/QVModelObjectManipulator.h"

QVModelObjectManipulator::QVModelObjectManipulator(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectManipulator::QVModelObjectManipulator(const QVModelObjectManipulator& source) : QVModelIdentity(source) {}
