#include "model/objects/screens/QVModelScreenStart.h"

// The game begins here, so "Load" leads out of the start screen to the first screen
// rather than into it.
QVModelScreenStart::QVModelScreenStart(const std::string& name) : QVModelIdentity(name) {
    if (QVAttribute* load = loadPort()) {
        load->setPortType(QVBaseAttribute::kOutputPort);
        load->setMultipleConnections(false);
    }
}

QVModelScreenStart::QVModelScreenStart(const QVModelScreenStart& source) : QVModelIdentity(source) {}
