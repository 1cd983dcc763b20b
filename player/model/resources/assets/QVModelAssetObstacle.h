/*
 * Declares the obstacle asset: it adds only its class name and the default name "Obstacle", and
 * takes everything else from QVBaseModelAssetObstacle.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/assets/QVBaseModelAssetObstacle.h"

class QVModelAssetObstacle : public QVModelIdentity<QVModelAssetObstacle, QVBaseModelAssetObstacle> {
public:
    static constexpr const char* kClassName = "QVModelAssetObstacle";
    static constexpr const char* kDefaultName = "Obstacle";

    explicit QVModelAssetObstacle(const std::string& name);
    QVModelAssetObstacle(const QVModelAssetObstacle& source);
};
