#pragma once

#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeClass.h"

// A text with markup, held as a plain string.
class QVAttributeRichText : public QVAttributeClass<QVAttributeRichText, QVAttributeString, "QVAttributeRichText"> {
public:
    using QVAttributeClass::QVAttributeClass;
};
