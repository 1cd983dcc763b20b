#include "model/objects/buttons/QVModelObjectButtonFacebook.h"

QVModelObjectButtonFacebook::QVModelObjectButtonFacebook(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectButtonFacebook::QVModelObjectButtonFacebook(const QVModelObjectButtonFacebook& source) : QVModelIdentity(source) {}
