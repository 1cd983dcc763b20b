#include "model/objects/controls/QVBaseModelObjectGroup.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"

using Self = QVBaseModelObjectGroup;

const QVAttributeRow Self::kAttributes[] = {
    {"Auto Depth Sorting", &Self::autoDepthSorting_},
    {"Sort Direction", &Self::sortDirection_},
    {"Sort Order", &Self::sortOrder_},
};

Self::QVBaseModelObjectGroup(const std::string& name) : QVModelObject(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

Self::QVBaseModelObjectGroup(const Self& source) : QVModelObject(source) { QVAttributeRow::bindAll(*this, kAttributes); }
