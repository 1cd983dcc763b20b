/*
 * Constructors of the obstacle asset, each delegating to QVModelIdentity over
 * QVBaseModelAssetObstacle.
 */
#include "model/resources/assets/QVModelAssetObstacle.h"

QVModelAssetObstacle::QVModelAssetObstacle(const std::string& name) : QVModelIdentity(name) {}

QVModelAssetObstacle::QVModelAssetObstacle(const QVModelAssetObstacle& source) : QVModelIdentity(source) {}
