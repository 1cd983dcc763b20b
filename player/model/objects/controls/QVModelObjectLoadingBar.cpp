/*
 * Both constructors forward to the identity base. A loading bar adds no attributes or state.
 */
#include "model/objects/controls/QVModelObjectLoadingBar.h"

QVModelObjectLoadingBar::QVModelObjectLoadingBar(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectLoadingBar::QVModelObjectLoadingBar(const QVModelObjectLoadingBar& source) : QVModelIdentity(source) {}
