#include "model/objects/QVBaseModelObjectImage.h"

QVBaseModelObjectImage::QVBaseModelObjectImage(const std::string& name) : QVModelObject(name) {}

QVBaseModelObjectImage::QVBaseModelObjectImage(const QVBaseModelObjectImage& source) : QVModelObject(source) {}
