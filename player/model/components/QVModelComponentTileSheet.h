/*
 * A tile sheet model that adds to its base only a class name and an empty default name. Its
 * constructors forward to the identity base, and the tile map derives from it.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/QVBaseModelComponentTileSheet.h"

class QVModelComponentTileSheet : public QVModelIdentity<QVModelComponentTileSheet, QVBaseModelComponentTileSheet> {
public:
    static constexpr const char* kClassName = "QVModelComponentTileSheet";
    static constexpr const char* kDefaultName = "";

    explicit QVModelComponentTileSheet(const std::string& name);
    QVModelComponentTileSheet(const QVModelComponentTileSheet& source);
};
