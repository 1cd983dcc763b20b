/*
 * Declares a model type over QVBaseModelCompound with a class name and two constructors; unlike
 * its neighbours, it declares no kDefaultName.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVBaseModelCompound.h"

class QVModelCompound : public QVModelIdentity<QVModelCompound, QVBaseModelCompound> {
public:
    static constexpr const char* kClassName = "QVModelCompound";

    explicit QVModelCompound(const std::string& name);
    QVModelCompound(const QVModelCompound& source);
};
