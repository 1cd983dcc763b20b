#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelLevelSection : public QVModel {
public:
    explicit QVBaseModelLevelSection(const std::string& name);
    QVBaseModelLevelSection(const QVBaseModelLevelSection& source);
};
