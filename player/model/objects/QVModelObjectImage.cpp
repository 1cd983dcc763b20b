/*
 * Both constructors only forward the name or the copied source to the identity base.
 */
#include "model/objects/QVModelObjectImage.h"

QVModelObjectImage::QVModelObjectImage(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectImage::QVModelObjectImage(const QVModelObjectImage& source) : QVModelIdentity(source) {}
