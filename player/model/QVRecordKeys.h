#pragma once

#include "model/QVKeyName.h"

// The key names every model's record is read by: a load reads them once per
// record, so their ids are remembered instead of looked up at each read.
namespace QVRecordKeys {

inline const QVKeyName id("id");
inline const QVKeyName className("Class Name");
inline const QVKeyName children("children");

}  // namespace QVRecordKeys
