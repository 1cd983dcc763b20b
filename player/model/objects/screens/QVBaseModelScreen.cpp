#include "model/objects/screens/QVBaseModelScreen.h"

QVBaseModelScreen::QVBaseModelScreen(const std::string& name) : QVModelCompound(name) {}

QVBaseModelScreen::QVBaseModelScreen(const QVBaseModelScreen& source) : QVModelCompound(source) {}
