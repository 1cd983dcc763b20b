#include "model/components/input/QVModelComponentBillboardIcon.h"

QVModelComponentBillboardIcon::QVModelComponentBillboardIcon(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentBillboardIcon::QVModelComponentBillboardIcon(const QVModelComponentBillboardIcon& source) : QVModelIdentity(source) {}
