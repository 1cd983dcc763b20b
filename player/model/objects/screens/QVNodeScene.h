#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/screens/QVNode.h"

class QVNodeScene : public QVModelIdentity<QVNodeScene, QVNode> {
public:
    static constexpr const char* kClassName = "QVNodeScene";
    static constexpr const char* kDefaultName = "";

    explicit QVNodeScene(const std::string& name);
    QVNodeScene(const QVNodeScene& source);
};
