#include "model/components/movement/QVBaseModelComponentMove.h"

QVBaseModelComponentMove::QVBaseModelComponentMove(const std::string& name) : QVModelComponent(name) {}

QVBaseModelComponentMove::QVBaseModelComponentMove(const QVBaseModelComponentMove& source) : QVModelComponent(source) {}
