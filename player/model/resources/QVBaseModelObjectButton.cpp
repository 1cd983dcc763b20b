#include "model/resources/QVBaseModelObjectButton.h"

QVBaseModelObjectButton::QVBaseModelObjectButton(const std::string& name) : QVModelObjectImage(name) {}

QVBaseModelObjectButton::QVBaseModelObjectButton(const QVBaseModelObjectButton& source) : QVModelObjectImage(source) {}
