#pragma once

// What the application delegate needs of its script context; the script
// layer, above the delegate, provides one through the delegate's factory.
class QVAppScriptContext {
public:
    virtual ~QVAppScriptContext() = default;

    // Forgets every compiled component script, so each is compiled again when next used.
    virtual void clearScripts() = 0;
};
