#include "model/components/QVModelComponentTileMap.h"

QVModelComponentTileMap::QVModelComponentTileMap(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentTileMap::QVModelComponentTileMap(const QVModelComponentTileMap& source) : QVModelIdentity(source) {}
