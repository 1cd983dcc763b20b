/*
 * Creates or binds the two deletion threshold attributes from kAttributes and returns their float
 * values. A new component starts with 300.0 behind and 550.0 to the sides. The name constructor
 * creates the rows and the copy constructor binds the same rows, so both fill the same two
 * pointers.
 */
#include "model/components/gameplay/QVModelComponentDeletionThreshold.h"

#include "model/attributes/QVAttributeFloat.h"

const QVAttributeRow QVModelComponentDeletionThreshold::kAttributes[] = {
    {"Back Deletion Threshold", &QVModelComponentDeletionThreshold::backDeletionThreshold_, 300.0},
    {"Sides Deletion Threshold", &QVModelComponentDeletionThreshold::sidesDeletionThreshold_, 550.0},
};

QVModelComponentDeletionThreshold::QVModelComponentDeletionThreshold(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentDeletionThreshold::QVModelComponentDeletionThreshold(const QVModelComponentDeletionThreshold& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

float QVModelComponentDeletionThreshold::backDeletionThreshold() const { return backDeletionThreshold_->value(); }
float QVModelComponentDeletionThreshold::sidesDeletionThreshold() const { return sidesDeletionThreshold_->value(); }
