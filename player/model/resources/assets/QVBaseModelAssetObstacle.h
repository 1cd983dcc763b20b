#pragma once

#include <string>

#include "model/resources/assets/QVModelAsset.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelAssetObstacle : public QVModelAsset {
public:
    explicit QVBaseModelAssetObstacle(const std::string& name);
    QVBaseModelAssetObstacle(const QVBaseModelAssetObstacle& source);
};
