/*
 * Gives the generator script component a default source of its own, made of empty editor hooks.
 * The name constructor replaces the text that the script base starts with. The copy constructor
 * takes the source's text through the identity base.
 */
#include "model/components/QVModelComponentScriptedGenerator.h"

const char* const QVModelComponentScriptedGenerator::kDefaultGeneratorScript =
    "function init(){\n\n}\n\n"
    "function start(){\n\n}\n\n"
    "function attributeChanged(sender, name, value){\n\n}\n\n"
    "function onEditMode(mode){\n\n}\n\n"
    "function toolIn(){\n\n}\n\n"
    "function toolOut(){\n\n}\n\n"
    "function toolEvent(name, value){\n\n}\n"
    "function onDestroy(){\n\n}\n\n";

QVModelComponentScriptedGenerator::QVModelComponentScriptedGenerator(const std::string& name) : QVModelIdentity(name) {
    // The script base has already set its plain default text and notified observers; setScript
    // overwrites that text and notifies them again.
    setScript(kDefaultGeneratorScript);
}

QVModelComponentScriptedGenerator::QVModelComponentScriptedGenerator(const QVModelComponentScriptedGenerator& source)
    : QVModelIdentity(source) {}
