#include "model/objects/screens/QVBaseModelScene.h"

QVBaseModelScene::QVBaseModelScene(const std::string& name) : QVModelCompound(name) {}

QVBaseModelScene::QVBaseModelScene(const QVBaseModelScene& source) : QVModelCompound(source) {}
