#include "model/resources/media/QVBaseModelSound.h"

QVBaseModelSound::QVBaseModelSound(const std::string& name) : QVModel(name) {}

QVBaseModelSound::QVBaseModelSound(const QVBaseModelSound& source) : QVModel(source) {}
