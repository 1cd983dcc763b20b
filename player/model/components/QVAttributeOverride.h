#pragma once

#include <string>

#include <msgpack.hpp>

// One attribute that an entity asset exposes from its asset, as the "overrides" records
// describe it: a map with string keys, the field names below. The player uses name,
// className, hasVariance and hasEmpty; the rest is the editor's and is written back at
// its defaults. Reading takes the fields by key in any order and ignores other keys; a
// missing field keeps its default; a value of another type raises msgpack::type_error
// (booleans only from booleans, the floats from any number, strings from str or bin).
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

    // Fills the fields from one map of the array; anything but a map raises msgpack::type_error.
    void read(const msgpack::object& map) { map.convert(*this); }

    MSGPACK_DEFINE_MAP(name, className, hasVariance, hasEmpty, visibility, isSlider, sliderMin, sliderMax, stepSize,
                       defaultValue, ticksEnabled, editableState)
};
