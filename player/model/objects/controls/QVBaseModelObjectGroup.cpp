#include "model/objects/controls/QVBaseModelObjectGroup.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"

using Self = QVBaseModelObjectGroup;

const QVAttributeSpec Self::kAttributes[] = {
    {"Auto Depth Sorting", &Self::autoDepthSorting_},
    {"Sort Direction", &Self::sortDirection_},
    {"Sort Order", &Self::sortOrder_},
};

Self::QVBaseModelObjectGroup(const std::string& name) : QVModelObject(name) {
    QVAttributeSpec::createAll(*this, kAttributes);
}

Self::QVBaseModelObjectGroup(const Self& source) : QVModelObject(source) { QVAttributeSpec::bindAll(*this, kAttributes); }
