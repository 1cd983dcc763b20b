/*
 * Both constructors only pass the name or the source to QVModel.
 */
#include "model/resources/QVBaseModelBrainEvent.h"

QVBaseModelBrainEvent::QVBaseModelBrainEvent(const std::string& name) : QVModel(name) {}

QVBaseModelBrainEvent::QVBaseModelBrainEvent(const QVBaseModelBrainEvent& source) : QVModel(source) {}
