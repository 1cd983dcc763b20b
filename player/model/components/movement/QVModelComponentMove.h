/*
 * Gives the base movement component the class name QVModelComponentMove and the default name
 * Advanced Move through QVModelIdentity, adding no members of its own.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/movement/QVBaseModelComponentMove.h"

class QVModelComponentMove : public QVModelIdentity<QVModelComponentMove, QVBaseModelComponentMove> {
public:
    static constexpr const char* kClassName = "QVModelComponentMove";
    static constexpr const char* kDefaultName = "Advanced Move";

    explicit QVModelComponentMove(const std::string& name);
    QVModelComponentMove(const QVModelComponentMove& source);
};
