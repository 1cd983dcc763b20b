#pragma once

#include "model/QVKeyName.h"

// The key names of the values attributes keep in their records. Every
// attribute of every model loaded reads some of them, so their ids are
// remembered instead of looked up at each read.
namespace QVAttributeKeys {

inline const QVKeyName value("value");
inline const QVKeyName variableValue("variableValue");
inline const QVKeyName isEmpty("isEmpty");
inline const QVKeyName animations("animations");
inline const QVKeyName overridden("overridden");
inline const QVKeyName silentOverride("silentOverride");
inline const QVKeyName enumValue("enum");
// Per axis, X, Y and Z.
inline const QVKeyName isAxisEmpty[] = {QVKeyName("isXEmpty"), QVKeyName("isYEmpty"), QVKeyName("isZEmpty")};
inline const QVKeyName axisAnimations[] = {QVKeyName("animationsX"), QVKeyName("animationsY"),
                                           QVKeyName("animationsZ")};

}  // namespace QVAttributeKeys
