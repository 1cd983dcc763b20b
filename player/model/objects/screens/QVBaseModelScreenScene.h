#pragma once

#include <string>

#include "model/objects/screens/QVModelScreen.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelScreenScene : public QVModelScreen {
public:
    explicit QVBaseModelScreenScene(const std::string& name);
    QVBaseModelScreenScene(const QVBaseModelScreenScene& source);
};
