#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObject.h"

class QVAttributeFloat;
class QVAttributeStringList;

// A touch control on a UI screen, an on-screen stick that the player drags.
class QVModelObjectManipulator : public QVModelIdentity<QVModelObjectManipulator, QVModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObjectManipulator";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectManipulator(const std::string& name);
    QVModelObjectManipulator(const QVModelObjectManipulator& source);

    // The selected style; the control recognises "kControlStyleAbsolute".
    const std::string& getControlStyle() const;
    QVAttributeFloat* sensitivity() const { return sensitivity_; }

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeFloat* sensitivity_ = nullptr;
    QVAttributeStringList* controlStyle_ = nullptr;
};
