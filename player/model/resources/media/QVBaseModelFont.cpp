#include "model/resources/media/QVBaseModelFont.h"

QVBaseModelFont::QVBaseModelFont(const std::string& name) : QVModel(name) {}

QVBaseModelFont::QVBaseModelFont(const QVBaseModelFont& source) : QVModel(source) {}
