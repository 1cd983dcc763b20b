#include "model/objects/screens/QVNodeScene.h"

// An unnamed world node takes the first free "New World " number.
QVNodeScene::QVNodeScene(const std::string& name)
    : QVModelIdentity(name.empty() ? firstFreeName("New World ", QVNodeScene::staticTypeId()) : name) {}

QVNodeScene::QVNodeScene(const QVNodeScene& source) : QVModelIdentity(source) {}
