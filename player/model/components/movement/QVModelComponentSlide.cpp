#include "model/components/movement/QVModelComponentSlide.h"

QVModelComponentSlide::QVModelComponentSlide(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentSlide::QVModelComponentSlide(const QVModelComponentSlide& source) : QVModelIdentity(source) {}
