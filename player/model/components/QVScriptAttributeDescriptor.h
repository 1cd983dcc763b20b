#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One attribute that a component script declares, as the script component's record
// describes it: a map with string keys, the field names below. Only name, className,
// connectionType, hasVariance and hasEmpty mean anything to the player; the editor's
// other fields are read and written back at their start values. The script component
// reads and writes them.
struct QVScriptAttributeDescriptor {
    std::string name;
    std::string className;
    std::int32_t connectionType = 0;
    bool editable = false;
    bool overidden = false;
    bool essential = false;
    std::vector<std::pair<std::string, std::string>> listItems;
    bool hasVariance = false;
    bool hasEmpty = false;
    bool isSlider = false;
    float sliderMin = 0.0f;
    float sliderMax = 0.0f;
    float stepSize = 0.0f;
    float defaultValue = 0.0f;
    bool ticksEnabled = false;
};
