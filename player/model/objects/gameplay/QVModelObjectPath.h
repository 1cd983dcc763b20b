/*
 * The concrete path object: QVModelIdentity over the path base, with class name QVModelObjectPath,
 * default name Path and nothing added.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/gameplay/QVBaseModelObjectPath.h"

class QVModelObjectPath : public QVModelIdentity<QVModelObjectPath, QVBaseModelObjectPath> {
public:
    static constexpr const char* kClassName = "QVModelObjectPath";
    static constexpr const char* kDefaultName = "Path";

    explicit QVModelObjectPath(const std::string& name);
    QVModelObjectPath(const QVModelObjectPath& source);
};
