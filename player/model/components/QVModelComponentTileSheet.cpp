/*
 * Constructors of the tile sheet model; each passes straight to the identity base.
 */
#include "model/components/QVModelComponentTileSheet.h"

QVModelComponentTileSheet::QVModelComponentTileSheet(const std::string& name) : QVModelIdentity(name) {}

QVModelComponentTileSheet::QVModelComponentTileSheet(const QVModelComponentTileSheet& source) : QVModelIdentity(source) {}
