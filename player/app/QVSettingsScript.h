#pragma once

#include <optional>
#include <string>

// The game scripts' own block of settings, which the settings controller saves
// as "SettingsJS". The script context implements it over the script functions
// "SettingsToJSON", "JSONToSettings" and "ResetSettings" of its global object.
// Texts cross in UTF-8 both ways.
class QVSettingsScript {
public:
    virtual ~QVSettingsScript() = default;

    // The scripts' settings text, none when the function is missing or did not
    // return a string.
    virtual std::optional<std::string> settingsToJson() = 0;
    virtual void jsonToSettings(const std::string& json) = 0;
    virtual void resetSettings() = 0;
};
