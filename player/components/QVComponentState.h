#pragma once

#include "components/QVComponent.h"

// A selector of exclusive states: a true signal on one state's input sets that
// state's output true and every other output false. The first state is selected at start.
class QVComponentState : public QVComponent {
public:
    void onInit() override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;
};
