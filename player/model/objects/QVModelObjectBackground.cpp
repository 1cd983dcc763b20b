#include "model/objects/QVModelObjectBackground.h"

QVModelObjectBackground::QVModelObjectBackground(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectBackground::QVModelObjectBackground(const QVModelObjectBackground& source) : QVModelIdentity(source) {}
