/*
 * Both constructors forward to the identity base. A swipe control adds no attributes or state.
 */
#include "model/objects/controls/QVModelObjectSwipeControl.h"

QVModelObjectSwipeControl::QVModelObjectSwipeControl(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectSwipeControl::QVModelObjectSwipeControl(const QVModelObjectSwipeControl& source) : QVModelIdentity(source) {}
