#include "model/objects/screens/QVBaseModelScreenScene.h"

QVBaseModelScreenScene::QVBaseModelScreenScene(const std::string& name) : QVModelScreen(name) {}

QVBaseModelScreenScene::QVBaseModelScreenScene(const QVBaseModelScreenScene& source) : QVModelScreen(source) {}
