#pragma once

#include <string>

#include "model/resources/QVModelComponent.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelComponentTileSheet : public QVModelComponent {
public:
    explicit QVBaseModelComponentTileSheet(const std::string& name);
    QVBaseModelComponentTileSheet(const QVBaseModelComponentTileSheet& source);
};
