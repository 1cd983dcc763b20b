#include "model/objects/QVBaseModelLinker.h"

QVBaseModelLinker::QVBaseModelLinker(const std::string& name) : QVModel(name) {}

QVBaseModelLinker::QVBaseModelLinker(const QVBaseModelLinker& source) : QVModel(source) {}
