/*
 * Shared fixture for the path tests: it builds scenes of level sections, each a start and an end
 * border, runs them in steps of 1/60 s and joins laid sections into a name string. addSection
 * places its borders in model units, so a section of length 10 spans 500 world units.
 */
#pragma once

#include <memory>
#include <string>

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/entities/QVModelLevelBorder.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/path/QVScenePath.h"

inline constexpr float kPathTestStep = 1.0f / 60.0f;

// Worlds of level sections whose borders the tests place in model units
// (world units are 50 times larger).
class PathWorldTest : public WorldTest {
protected:
    // The adding threshold is the distance ahead up to which the path adds sections by itself; 0
    // turns that off, so only explicit requests are laid.
    std::shared_ptr<QVModelScene> addPathScene(bool randomized = false, int addingThreshold = 3000) {
        auto scene = addScene("World");
        scene->scenesRandomizedAttribute()->setValue(randomized, true);
        scene->attributeAs<QVAttributeInt>("Adding Threshold")->setValue(addingThreshold, true);
        return scene;
    }

    // Border type, index and draw shape go straight into the model's attributes; the shape
    // defaults to "kStrip".
    std::shared_ptr<QVModelLevelBorder> addBorder(QVModel& section, int type, int index, const engine::Vec3& position,
                                                  const std::string& shape = "kStrip") {
        auto border = registered<QVModelLevelBorder>("");
        border->attributeAs<QVAttributeInt>("Border Type")->setValue(type, true);
        border->attributeAs<QVAttributeInt>("Border Index")->setValue(index, true);
        border->attributeAs<QVAttributeStringList>("Draw Shape")->setValue(shape, true);
        border->setPosition(position);
        section.appendChild(border);
        return border;
    }

    // A straight section from its start border to its end border `length` model units along -z.
    std::shared_ptr<QVModelLevelSection> addSection(QVModel& scene, const std::string& name, float length,
                                                    bool init = false) {
        auto section = registered<QVModelLevelSection>(name);
        section->initSectionAttribute()->setValue(init, true);
        // The start border is type 0 with index 0 at the section's origin.
        addBorder(*section, 0, 0, {0.0f, 0.0f, 0.0f});
        // The end border is type 1 with index 255 at -length; for length 10 it sits at z -10 in
        // model units, which is -500 in world units.
        addBorder(*section, 1, 255, {0.0f, 0.0f, -length});
        scene.appendChild(section);
        return section;
    }

    void steps(QVScreenScene3D* world, int count) {
        for (int i = 0; i < count; ++i) world->update(kPathTestStep);
    }

    static std::string sectionNames(const QVScenePath& path) {
        std::string names;
        // Names are joined by single spaces, for example "Init A B"; an empty path gives "".
        for (const QVPathSection& section : path.sections()) names += (names.empty() ? "" : " ") + section.model->name();
        return names;
    }
};
