#pragma once

#include "app/QVSettingsScript.h"

// The application's script context as the shell sees it: the process entry
// hands the delegate a way to make it, the delegate clears its compiled
// component scripts at every launch, and it keeps the scripts' settings block.
class QVApplicationScript : public QVSettingsScript {
public:
    // Drops every compiled component script, so the next use compiles again.
    virtual void clearScripts() = 0;
};
