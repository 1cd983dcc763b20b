#include "model/objects/buttons/QVModelObjectButtonSoundControl.h"

// The two images keep their places under the names of the two sound states.
QVModelObjectButtonSoundControl::QVModelObjectButtonSoundControl(const std::string& name) : QVModelIdentity(name) {
    renameInheritedAttribute(*this, "Image", "Sound is ON", true);
    renameInheritedAttribute(*this, "Image Selected", "Sound is OFF", true);
}

QVModelObjectButtonSoundControl::QVModelObjectButtonSoundControl(const QVModelObjectButtonSoundControl& source) : QVModelIdentity(source) {
    bindImage("Sound is ON");
    bindImageSelected("Sound is OFF");
}
