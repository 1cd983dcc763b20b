#pragma once

#include "components/QVComponent.h"

// Removes the asset entity that owns it on a true signal; the scene purges it at its next update.
class QVComponentRemove : public QVComponent {
public:
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;
};
