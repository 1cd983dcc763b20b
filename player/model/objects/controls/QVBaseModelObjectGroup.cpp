/*
 * Creates the group's three sorting attributes for a new model, or binds them again on a copy,
 * from one table. None of the rows sets a default.
 */
#include "model/objects/controls/QVBaseModelObjectGroup.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"

const QVAttributeRow QVBaseModelObjectGroup::kAttributes[] = {
    {"Auto Depth Sorting", &QVBaseModelObjectGroup::autoDepthSorting_},
    {"Sort Direction", &QVBaseModelObjectGroup::sortDirection_},
    {"Sort Order", &QVBaseModelObjectGroup::sortOrder_},
};

QVBaseModelObjectGroup::QVBaseModelObjectGroup(const std::string& name) : QVModelObject(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

// Binding instead of creating keeps a copy on the attributes the base copy carried over.
QVBaseModelObjectGroup::QVBaseModelObjectGroup(const QVBaseModelObjectGroup& source) : QVModelObject(source) { QVAttributeRow::bindAll(*this, kAttributes); }
