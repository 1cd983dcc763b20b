#pragma once

#include "model/QVAttribute.h"
#include "model/attributes/QVAttributeClass.h"

// Marks where a particles model lists its emitters; it holds no value, the emitters
// themselves are the model's children.
class QVAttributeParticlesEmitters : public QVAttributeClass<QVAttributeParticlesEmitters, QVAttribute, "QVAttributeParticlesEmitters"> { using QVAttributeClass::QVAttributeClass; };
