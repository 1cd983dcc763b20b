#include "model/resources/QVModelSubScene.h"

QVModelSubScene::QVModelSubScene(const std::string& name) : QVModelIdentity(name) {}

QVModelSubScene::QVModelSubScene(const QVModelSubScene& source) : QVModelIdentity(source) {}
