/*
 * Constructors of the concrete scene model; both only forward to the identity base.
 */
#include "model/objects/screens/QVModelScene.h"

QVModelScene::QVModelScene(const std::string& name) : QVModelIdentity(name) {}

QVModelScene::QVModelScene(const QVModelScene& source) : QVModelIdentity(source) {}
