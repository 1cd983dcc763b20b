/*
 * A component group model that adds to its base group only a class name and an empty default name.
 * Both of its constructors pass straight through to the identity base.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/QVBaseModelComponentGroup.h"

class QVModelComponentGroup : public QVModelIdentity<QVModelComponentGroup, QVBaseModelComponentGroup> {
public:
    static constexpr const char* kClassName = "QVModelComponentGroup";
    static constexpr const char* kDefaultName = "";

    explicit QVModelComponentGroup(const std::string& name);
    QVModelComponentGroup(const QVModelComponentGroup& source);
};
