#pragma once

#include <string>

// One attribute that an entity asset exposes from its asset, as the "overrides" records
// describe it: a map with string keys, the field names below. The player uses name,
// className, hasVariance and hasEmpty; the rest is the editor's and is written back at
// its defaults. The entity asset reads and writes them.
struct QVAttributeOverride {
    std::string name;
    std::string className;
    bool hasVariance = false;
    bool hasEmpty = false;
    bool visibility = true;
    bool isSlider = false;
    float sliderMin = 0.0f;
    float sliderMax = 0.0f;
    float stepSize = 0.0f;
    float defaultValue = 0.0f;
    bool ticksEnabled = false;
    bool editableState = true;
};
