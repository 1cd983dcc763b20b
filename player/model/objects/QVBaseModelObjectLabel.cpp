#include "model/objects/QVBaseModelObjectLabel.h"

QVBaseModelObjectLabel::QVBaseModelObjectLabel(const std::string& name) : QVModelObject(name) {}

QVBaseModelObjectLabel::QVBaseModelObjectLabel(const QVBaseModelObjectLabel& source) : QVModelObject(source) {}
