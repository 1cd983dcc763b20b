#include "model/resources/QVBaseModelCompound.h"

QVBaseModelCompound::QVBaseModelCompound(const std::string& name) : QVModel(name) {}

QVBaseModelCompound::QVBaseModelCompound(const QVBaseModelCompound& source) : QVModel(source) {}
