/*
 * Declares the atlas model. QVModelIdentity pairs QVBaseModelAtlas with the class name
 * "QVModelAtlas" and an empty default name.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/media/QVBaseModelAtlas.h"

class QVModelAtlas : public QVModelIdentity<QVModelAtlas, QVBaseModelAtlas> {
public:
    static constexpr const char* kClassName = "QVModelAtlas";
    static constexpr const char* kDefaultName = "";

    explicit QVModelAtlas(const std::string& name);
    QVModelAtlas(const QVModelAtlas& source);
};
