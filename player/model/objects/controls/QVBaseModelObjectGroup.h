#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/objects/QVModelObject.h"

class QVAttributeBool;
class QVAttributeStringList;

// Generated half: a layer that can keep its children sorted along an axis.
class QVBaseModelObjectGroup : public QVModelObject {
public:
    explicit QVBaseModelObjectGroup(const std::string& name);
    QVBaseModelObjectGroup(const QVBaseModelObjectGroup& source);

    QVAttributeBool* autoDepthSorting() const { return autoDepthSorting_; }
    // "gAxisX" or another text.
    QVAttributeStringList* sortDirection() const { return sortDirection_; }
    // "gSortAsc" or another text.
    QVAttributeStringList* sortOrder() const { return sortOrder_; }

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* autoDepthSorting_ = nullptr;
    QVAttributeStringList* sortDirection_ = nullptr;
    QVAttributeStringList* sortOrder_ = nullptr;
};
