#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/QVModelComponentTileSheet.h"

// A tile sheet that derives the tile size of each image after the first from the image:
// a fixed grid of 5 columns by 4 rows of its first frame.
class QVModelComponentTileMap : public QVModelIdentity<QVModelComponentTileMap, QVModelComponentTileSheet> {
public:
    static constexpr const char* kClassName = "QVModelComponentTileMap";
    static constexpr const char* kDefaultName = "";

    explicit QVModelComponentTileMap(const std::string& name);
    QVModelComponentTileMap(const QVModelComponentTileMap& source);

    void attributeChanged(QVBaseAttribute* attribute, int changeKind) override;
};
