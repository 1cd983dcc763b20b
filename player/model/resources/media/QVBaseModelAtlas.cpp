#include "model/resources/media/QVBaseModelAtlas.h"

QVBaseModelAtlas::QVBaseModelAtlas(const std::string& name) : QVModel(name) {}

QVBaseModelAtlas::QVBaseModelAtlas(const QVBaseModelAtlas& source) : QVModel(source) {}
