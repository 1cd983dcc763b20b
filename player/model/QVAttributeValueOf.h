#pragma once

#include <string>

#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"

// The value of an attribute that a model's copy may lack (missing, or of another class):
// false, 0 or "" then.
inline bool valueOf(const QVAttributeBool* attribute) { return attribute && attribute->value(); }
inline float valueOf(const QVAttributeFloat* attribute) { return attribute ? attribute->value() : 0.0f; }
inline const std::string& valueOf(const QVAttributeString* attribute) {
    static const std::string none;
    return attribute ? attribute->value() : none;
}
