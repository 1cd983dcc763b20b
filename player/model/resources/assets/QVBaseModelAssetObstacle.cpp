#include "model/resources/assets/QVBaseModelAssetObstacle.h"

QVBaseModelAssetObstacle::QVBaseModelAssetObstacle(const std::string& name) : QVModelAsset(name) {}

QVBaseModelAssetObstacle::QVBaseModelAssetObstacle(const QVBaseModelAssetObstacle& source) : QVModelAsset(source) {}
