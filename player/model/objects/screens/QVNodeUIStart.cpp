#include "model/objects/screens/QVNodeUIStart.h"

#include "model/QVAttribute.h"
#include "model/QVAttributeNames.h"

// The start node is entered from nowhere: its inherited input "Load" becomes a
// plain attribute, and "Load" is its output instead, the way to the first screen.
QVNodeUIStart::QVNodeUIStart(const std::string& name) : QVModelIdentity(name) {
    if (QVBaseAttribute* input = renameInheritedAttribute(*this, "Load", "---", true))
        input->setPortType(QVBaseAttribute::kNoPort, true);
    (new QVAttribute("Load"_name, this))->setPortType(QVBaseAttribute::kOutputPort, true);
}

QVNodeUIStart::QVNodeUIStart(const QVNodeUIStart& source) : QVModelIdentity(source) {}
