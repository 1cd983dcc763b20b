#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVBaseModelObjectImage.h"

// A picture on a screen or in a world.
class QVModelObjectImage : public QVModelIdentity<QVModelObjectImage, QVBaseModelObjectImage> {
public:
    static constexpr const char* kClassName = "QVModelObjectImage";
    static constexpr const char* kDefaultName = "Image";

    explicit QVModelObjectImage(const std::string& name);
    QVModelObjectImage(const QVModelObjectImage& source);
};
