#include "model/components/QVBaseModelComponentTileSheet.h"

QVBaseModelComponentTileSheet::QVBaseModelComponentTileSheet(const std::string& name) : QVModelComponent(name) {}

QVBaseModelComponentTileSheet::QVBaseModelComponentTileSheet(const QVBaseModelComponentTileSheet& source) : QVModelComponent(source) {}
