/*
 * Declares the concrete world model, the exact class that
 * QVBaseModelScreenScene::screenSceneForKey looks for and creates; an identity wrapper with an
 * empty default name.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/screens/QVBaseModelScreenScene.h"

class QVModelScreenScene : public QVModelIdentity<QVModelScreenScene, QVBaseModelScreenScene> {
public:
    static constexpr const char* kClassName = "QVModelScreenScene";
    static constexpr const char* kDefaultName = "";

    explicit QVModelScreenScene(const std::string& name);
    QVModelScreenScene(const QVModelScreenScene& source);
};
