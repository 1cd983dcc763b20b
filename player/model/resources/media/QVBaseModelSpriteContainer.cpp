#include "model/resources/media/QVBaseModelSpriteContainer.h"

QVBaseModelSpriteContainer::QVBaseModelSpriteContainer(const std::string& name) : QVModel(name) {}

QVBaseModelSpriteContainer::QVBaseModelSpriteContainer(const QVBaseModelSpriteContainer& source) : QVModel(source) {}
