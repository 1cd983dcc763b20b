/*
 * Constructors of the concrete world model; both only forward to the identity base.
 */
#include "model/objects/screens/QVModelScreenScene.h"

QVModelScreenScene::QVModelScreenScene(const std::string& name) : QVModelIdentity(name) {}

QVModelScreenScene::QVModelScreenScene(const QVModelScreenScene& source) : QVModelIdentity(source) {}
