#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/QVApplicationScript.h"
#include "script/QVBaseScriptContext.h"
#include "script/QVScriptClassDefinition.h"

class QVJsObject;
class QVModelComponentScript;

// The application's one script context: the base context plus the script
// classes (defined before the start-up scripts, which may use them), the
// compiled component scripts and the scripts' settings block. The delegate makes
// it before any run-time object exists and keeps it for the whole run.
class QVScriptContext : public QVBaseScriptContext, public QVApplicationScript {
public:
    // The classes come from the layer that implements their natives. Throws what
    // the base context and the start-up scripts throw, and
    // "QVScriptContext::defineClasses - unable to define <class>".
    explicit QVScriptContext(const QVScriptClassTable& classes);
    ~QVScriptContext() override;

    // The model's component script, wrapped and compiled once under the model's
    // decimal id as its file name (so errors name the component); null after
    // logging "[JSAPI] ComponentScript compiling error", and then nothing is kept.
    JSScript* compiledScript(const std::shared_ptr<QVModelComponentScript>& model);
    std::size_t compiledScriptCount() const;

    // Runs the model's compiled script and answers the run-time component that
    // the "ComponentScript" object it returns stands for (this layer knows it
    // only as a twin owner). Null after logging "[JSAPI] ComponentScript
    // execution error" when the script throws, is stopped, or returns anything
    // but an object made in this run. Components the run made and did not
    // return are deleted, without their "onRemove".
    QVJsObject* createComponentScript(const std::shared_ptr<QVModelComponentScript>& model);
    // Only while a component script runs does "new ComponentScript()" make a
    // component; the constructor hands each one it makes to the run.
    bool componentScriptRunning() const { return madeInRun_ != nullptr; }
    void componentMade(QVJsObject* component);
    void clearScripts() override;

    // The global functions "SettingsToJSON" (its result kept only when a string),
    // "JSONToSettings" and "ResetSettings"; texts in UTF-8.
    std::optional<std::string> settingsToJson() override;
    void jsonToSettings(const std::string& json) override;
    void resetSettings() override;

    // The source compiled for a component script: its text inside a function that
    // makes the "ComponentScript" object, copies init, start, onRemove, update and
    // signal onto it and returns it. The script's first line is line 1.
    static std::string wrappedSource(const std::string& script);

private:
    struct CompiledScripts;

    void defineClasses(const QVScriptClassTable& classes);
    static QVJsObject* componentReturned(JS::HandleValue result, const std::vector<QVJsObject*>& made);

    std::unique_ptr<CompiledScripts> scripts_;
    // The components made by the component script running now, none outside a run.
    std::vector<QVJsObject*>* madeInRun_ = nullptr;
};
