/*
 * Declares the deletion threshold component: two float getters backed by attribute pointers that
 * start null. Only the kAttributes rows in the constructors set these pointers. Neither getter
 * checks for null, so each getter needs its row in that table.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeFloat;

// The object deletion thresholds of a 2D scene, behind and to the sides.
class QVModelComponentDeletionThreshold : public QVModelIdentity<QVModelComponentDeletionThreshold, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentDeletionThreshold";
    static constexpr const char* kDefaultName = "Object Deletion Threshold";

    explicit QVModelComponentDeletionThreshold(const std::string& name);
    QVModelComponentDeletionThreshold(const QVModelComponentDeletionThreshold& source);

    float backDeletionThreshold() const;
    float sidesDeletionThreshold() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeFloat* backDeletionThreshold_ = nullptr;
    QVAttributeFloat* sidesDeletionThreshold_ = nullptr;
};
