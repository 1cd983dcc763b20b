#pragma once

#include <string>

#include "model/resources/QVModelComponent.h"

// Generated half of the component group: its children are component models, which a copy
// with cloned children takes together with the signal links among them.
class QVBaseModelComponentGroup : public QVModelComponent {
public:
    explicit QVBaseModelComponentGroup(const std::string& name);
    QVBaseModelComponentGroup(const QVBaseModelComponentGroup& source);

    // With cloned children, a link from one child's output to another child's input joins
    // the two copies instead; links to models outside the group stay as they are.
    void copyChildren(const QVModel& source, bool cloneChildren, bool registerCopies, bool silent) override;
};
