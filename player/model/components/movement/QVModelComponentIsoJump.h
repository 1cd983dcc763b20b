/*
 * Gives the base jump component the class name QVModelComponentIsoJump and the default name Ghost
 * Jump through QVModelIdentity, adding no attributes or getters.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/movement/QVBaseModelComponentIsoJump.h"

class QVModelComponentIsoJump : public QVModelIdentity<QVModelComponentIsoJump, QVBaseModelComponentIsoJump> {
public:
    static constexpr const char* kClassName = "QVModelComponentIsoJump";
    static constexpr const char* kDefaultName = "Ghost Jump";

    explicit QVModelComponentIsoJump(const std::string& name);
    QVModelComponentIsoJump(const QVModelComponentIsoJump& source);
};
