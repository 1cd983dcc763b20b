/*
 * Each number on inXFloat, inYFloat or inZFloat replaces that coordinate, and the next update
 * sends the whole vector on out3D once, however many numbers arrived.
 */
#include "components/QVComponentConverter.h"

#include "model/QVBaseAttribute.h"

void QVComponentConverter::receiveNumber(QVComponent*, QVBaseAttribute* port, float value) {
    if (!port) return;
    const std::string& name = port->name();
    // Ports are matched by name; a number on any other port changes nothing and does not mark the
    // vector changed.
    float* coordinate = name == "inXFloat"   ? &vector_.x
                        : name == "inYFloat" ? &vector_.y
                        : name == "inZFloat" ? &vector_.z
                                             : nullptr;
    if (!coordinate) return;
    *coordinate = value;
    changed_ = true;
}

void QVComponentConverter::update(float) {
    if (!changed_) return;
    changed_ = false;
    emitVec3(modelAttribute("out3D"), vector_);
}
