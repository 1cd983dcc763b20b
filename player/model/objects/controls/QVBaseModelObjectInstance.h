#pragma once

#include <string>

#include "model/components/QVAttributeSpec.h"
#include "model/objects/QVModelObject.h"

class QVAttributeObjectAsset;
class QVModelObjectAsset;

// Generated half: repeats another placed asset object elsewhere in a world.
class QVBaseModelObjectInstance : public QVModelObject {
public:
    explicit QVBaseModelObjectInstance(const std::string& name);
    QVBaseModelObjectInstance(const QVBaseModelObjectInstance& source);

    QVAttributeObjectAsset* reference() const { return reference_; }
    // The placed object repeated; none without a target.
    std::shared_ptr<QVModelObjectAsset> referencedObject() const;

private:
    static const QVAttributeSpec kAttributes[];

    QVAttributeObjectAsset* reference_ = nullptr;
};
