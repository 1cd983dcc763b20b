/*
 * Holds the camera's projection, follow behaviour and view limits as attributes made from one row
 * table. Accessors read them through member pointers that the constructors set. unpack loads the
 * base record and then rewrites old follow-choice names as numbers. followThreshold and
 * followOffset scale their stored vectors into world units.
 */
#include "model/components/entities/QVModelCamera.h"

#include <map>

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"

// The defaults are: field of view 60 within 10 to 175, orthographic scale 1 within 0.01 to 100,
// render distance 4000 within 100 to 100000, near distance 1 within 0 to 5000, and follow force
// (1, 1, 1).
const QVAttributeRow QVModelCamera::kAttributes[] = {
    {"Projection", &QVModelCamera::projection_},
    {"Position Follow", &QVModelCamera::positionFollow_},
    {"Rotation Follow", &QVModelCamera::rotationFollow_},
    {"Rotation Advance", &QVModelCamera::rotationAdvance_},
    {"Leaning Factor", &QVModelCamera::leaningFactor_},
    {"Follow Force", &QVModelCamera::followForce_, engine::Vec3(1.0f, 1.0f, 1.0f)},
    {"Follow Threshold", &QVModelCamera::followThreshold_},
    {"Follow Offset", &QVModelCamera::followOffset_},
    {"Field Of View", &QVModelCamera::fieldOfView_, 60.0, {10.0, 175.0}},
    {"Orthographic Scale", &QVModelCamera::orthographicScale_, 1.0, {0.01, 100.0}},
    {"Render Distance", &QVModelCamera::renderDistance_, 4000.0, {100.0, 100000.0}},
    {"Near Render Distance", &QVModelCamera::nearRenderDistance_, 1.0, {0.0, 5000.0}},
};

QVModelCamera::QVModelCamera(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelCamera::QVModelCamera(const QVModelCamera& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

float QVModelCamera::rotationAdvance() const { return rotationAdvance_->value(); }
float QVModelCamera::leaningFactor() const { return leaningFactor_->value(); }
engine::Vec3 QVModelCamera::followForce() const { return followForce_->value(); }
float QVModelCamera::fieldOfView() const { return fieldOfView_->value(); }
float QVModelCamera::orthographicScale() const { return orthographicScale_->value(); }
float QVModelCamera::renderDistance() const { return renderDistance_->value(); }
float QVModelCamera::nearRenderDistance() const { return nearRenderDistance_->value(); }

namespace {
// Choice names of older records and the numbers that replace them.
const std::map<std::string, std::string> kPositionFollowNames = {{"kNone", "0"}, {"kPath", "-1"}, {"kCharacter", "-2"}};
// The same old name can map to a different number: "kCharacter" becomes "-2" for position but "-3"
// for rotation.
const std::map<std::string, std::string> kRotationFollowNames = {
    {"kNone", "0"}, {"kPath", "-1"}, {"kPathHorizontal", "-2"}, {"kCharacter", "-3"}};

// Only a value that is a map key is replaced: "kPath" becomes "-1", while "0" or an asset id such
// as "17" stays as it is.
void renameChoice(QVAttributeStringList& follow, const std::map<std::string, std::string>& names) {
    auto found = names.find(follow.value());
    if (found != names.end()) follow.setValue(found->second, true);
}
}  // namespace

// Renaming has to come after the base unpack, because the stored choice values are only present
// once it has run.
void QVModelCamera::unpack(const QVMessagePackMap& map) {
    QVModel::unpack(map);
    renameChoice(*positionFollow_, kPositionFollowNames);
    renameChoice(*rotationFollow_, kRotationFollowNames);
}

std::string QVModelCamera::projection() const { return projection_->value(); }
void QVModelCamera::setProjection(const std::string& projection) { projection_->setValue(projection); }
std::string QVModelCamera::positionFollow() const { return positionFollow_->value(); }
std::string QVModelCamera::rotationFollow() const { return rotationFollow_->value(); }
// A stored vector of (2, 0, 1) comes back as (100, 0, 50).
engine::Vec3 QVModelCamera::followThreshold() const { return followThreshold_->value() * 50.0f; }
engine::Vec3 QVModelCamera::followOffset() const { return followOffset_->value() * 50.0f; }
void QVModelCamera::setOrthographicScale(float scale) { orthographicScale_->setValue(scale); }
