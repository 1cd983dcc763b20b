#include "model/resources/media/QVBaseModelSprite.h"

QVBaseModelSprite::QVBaseModelSprite(const std::string& name) : QVModel(name) {}

QVBaseModelSprite::QVBaseModelSprite(const QVBaseModelSprite& source) : QVModel(source) {}
