#pragma once

#include "model/attributes/QVAttributeClass.h"
#include "model/references/QVBaseAttributeModel.h"
#include "model/resources/QVModelSubScene.h"

// A reference to a sub-scene model.
class QVAttributeSubScene : public QVAttributeClass<QVAttributeSubScene, QVBaseAttributeModel<QVModelSubScene>, "QVAttributeSubScene"> { using QVAttributeClass::QVAttributeClass; };
