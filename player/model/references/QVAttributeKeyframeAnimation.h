#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeModel.h"
#include "model/resources/media/QVModelKeyframeAnimation.h"

// A reference to a keyframe-animation model.
class QVAttributeKeyframeAnimation : public QVAttributeClass<QVAttributeKeyframeAnimation, QVBaseAttributeModel<QVModelKeyframeAnimation>, "QVAttributeKeyframeAnimation"> { using QVAttributeClass::QVAttributeClass; };
