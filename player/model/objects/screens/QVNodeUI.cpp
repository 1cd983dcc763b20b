#include "model/objects/screens/QVNodeUI.h"

// An unnamed UI node takes the first free "New UI " number; the start node counts
// only the UI nodes, since it runs this constructor with the same rule.
QVNodeUI::QVNodeUI(const std::string& name)
    : QVModelIdentity(name.empty() ? firstFreeName("New UI ", QVNodeUI::staticTypeId()) : name) {}

QVNodeUI::QVNodeUI(const QVNodeUI& source) : QVModelIdentity(source) {}
