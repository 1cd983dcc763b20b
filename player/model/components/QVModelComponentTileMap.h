#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/QVModelComponentTileSheet.h"

class QVModelComponentTileMap : public QVModelIdentity<QVModelComponentTileMap, QVModelComponentTileSheet> {
public:
    static constexpr const char* kClassName = "QVModelComponentTileMap";
    static constexpr const char* kDefaultName = "";

    explicit QVModelComponentTileMap(const std::string& name);
    QVModelComponentTileMap(const QVModelComponentTileMap& source);
};
