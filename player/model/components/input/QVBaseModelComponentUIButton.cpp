#include "model/components/input/QVBaseModelComponentUIButton.h"

QVBaseModelComponentUIButton::QVBaseModelComponentUIButton(const std::string& name) : QVModelComponent(name) {}

QVBaseModelComponentUIButton::QVBaseModelComponentUIButton(const QVBaseModelComponentUIButton& source) : QVModelComponent(source) {}
