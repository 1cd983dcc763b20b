#include "model/components/animation/QVModelComponentSubScene.h"

QVModelComponentSubScene::QVModelComponentSubScene(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentSubScene::QVModelComponentSubScene(const QVModelComponentSubScene& source) : QVModelIdentity(source) {}
