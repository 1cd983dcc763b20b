#pragma once

#include <memory>
#include <optional>

#include "world3d/entities/QVEntityCc.h"
#include "world3d/path/QVPathSection.h"

class QVLevelPathShapeCc;
class QVModelLevelPath;

namespace engine {
class GLProgramState;
}

// The visible (and, with "Physics", solid) track of one level section: a
// shape per segment of the section's path, drawn with the generic program,
// and the placing of its children's nodes along that path.
class QVEntityLevelPathCc : public QVEntityCc {
public:
    static QVEntityLevelPathCc* create(const std::shared_ptr<QVModelLevelPath>& model, QVScreenScene3D* scene);
    ~QVEntityLevelPathCc() override;

    void setGlobalZOrder(float z) override;
    void update(float dt) override;
    // Builds the shapes of the path's section of that id.
    void setSectionId(int sectionId) override;

    void buildShapes(const QVPathSection& section);
    // Puts the node at u (segment index plus fraction) along the section, looking along it.
    void placeOnPath(engine::Node* node, float u) const;

    engine::GLProgramState* programState() const { return programState_; }
    QVLevelPathShapeCc* lastShape() const { return lastShape_; }
    // A copy of the section, kept while the path drops its own.
    const std::optional<QVPathSection>& section() const { return section_; }

private:
    QVEntityLevelPathCc(const std::shared_ptr<QVModelLevelPath>& model, QVScreenScene3D* scene);

    const QVModelLevelPath& pathModel() const;
    void makeMaterial();
    void dressShape(QVLevelPathShapeCc& shape, const QVPathSegment& segment);

    engine::GLProgramState* programState_ = nullptr;
    std::optional<QVPathSection> section_;
    QVLevelPathShapeCc* lastShape_ = nullptr;
};
