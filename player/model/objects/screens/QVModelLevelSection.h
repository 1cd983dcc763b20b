/*
 * Declares the concrete level-section model: an identity wrapper over the base level section that
 * gives it a class name, an empty default name and its constructors.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/screens/QVBaseModelLevelSection.h"

class QVModelLevelSection : public QVModelIdentity<QVModelLevelSection, QVBaseModelLevelSection> {
public:
    static constexpr const char* kClassName = "QVModelLevelSection";
    static constexpr const char* kDefaultName = "";

    explicit QVModelLevelSection(const std::string& name);
    QVModelLevelSection(const QVModelLevelSection& source);
};
