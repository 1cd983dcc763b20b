#include "model/objects/screens/QVBaseModelLevelSection.h"

QVBaseModelLevelSection::QVBaseModelLevelSection(const std::string& name) : QVModel(name) {}

QVBaseModelLevelSection::QVBaseModelLevelSection(const QVBaseModelLevelSection& source) : QVModel(source) {}
