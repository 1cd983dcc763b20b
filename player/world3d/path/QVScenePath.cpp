/*
 * Lays level sections end to end along a path and moves an anchor along it. Sections come from the
 * unmuted candidates, directly through start or requestSection, or from update through
 * addOneSection whenever the distance left ahead falls below the adding threshold. Each section is
 * a chain of Bezier segments between its sorted borders, placed in a space that pathTransform_
 * carries forward: adding a section aligns its start border with the end of the path so far, then
 * moves the space onto its end border. update advances the path position, locates the anchor's
 * section, segment and parameter, turns the anchor, drops a section far behind and reports section
 * changes to the services.
 */
#include "world3d/path/QVScenePath.h"

#include <algorithm>

#include "app/QVMath3D.h"
#include "app/QVServices.h"
#include "base/debugLog.h"
#include "engine/base/RandomHelper.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/entities/QVModelLevelBorder.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/assets/QVModelAssetActor.h"
#include "screens/QVPNavigationController.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityCc.h"

namespace {

// Border positions are multiplied by this into world units.
constexpr float kWorldScale = 50.0f;
constexpr int kStartBorder = 0;
constexpr int kEndBorder = 1;
// Samples at t = 0, 0.1, ..., 1, which is why buildSectionPath divides k by 10.
constexpr int kSamplesPerSegment = 11;

bool isMuted(const QVModelLevelSection& section) { return section.mutedAttribute()->value(); }

// The section's level borders in child order.
std::vector<std::shared_ptr<QVModelLevelBorder>> levelBorders(const QVModelLevelSection& section) {
    return section.childrenOfKind<QVModelLevelBorder>();
}

float segmentStart(const QVPathSection& section, unsigned segment) {
    float before = 0.0f;
    // Sums the lengths of the earlier segments; a segment past the end sums them all.
    for (unsigned i = 0; i < segment && i < section.segments.size(); ++i) before += section.segments[i].length;
    return before;
}

// The derivative of the segment's curve at t.
engine::Vec3 curveDerivative(const engine::Vec3* p, float t) {
    const float u = 1.0f - t;
    return (p[1] - p[0]) * (3.0f * u * u) + (p[2] - p[1]) * (6.0f * u * t) + (p[3] - p[2]) * (3.0f * t * t);
}

}  // namespace

QVScenePath* QVScenePath::create(QVScreenScene3D* scene,
                                 const std::vector<std::shared_ptr<QVModelLevelSection>>& models) {
    auto* path = new QVScenePath(scene, models);
    path->autorelease();
    return path;
}

QVScenePath::QVScenePath(QVScreenScene3D* scene, const std::vector<std::shared_ptr<QVModelLevelSection>>& models)
    : scene_(scene), addingThreshold_(static_cast<float>(scene->getModel()->getAddingThreshold())) {
    for (const auto& model : models) {
        if (!model || isMuted(*model)) continue;
        // Cooldowns start at 0, so every candidate can be chosen at first; null and muted models
        // never enter candidates_.
        model->cooldownCounter = 0;
        candidates_.push_back(model);
    }
}

// --- Laying sections ---

void QVScenePath::start() {
    // Runs only once, on an empty path with something to lay.
    if (!sections_.empty() || !pendingSections_.empty() || candidates_.empty()) return;
    QVPNavigationController* navigation = QVPNavigationController::getInstance();
    const std::int32_t destination = navigation->getDestinationId();
    // A destination id from navigation picks the matching candidate as the first section;
    // otherwise the first candidate is used and becomes the destination.
    if (destination != 0) {
        for (const auto& candidate : candidates_) {
            if (static_cast<std::int32_t>(candidate->id()) != destination) continue;
            addSection(candidate, true);
            spawnMissingCharacter();
            return;
        }
    }
    addSection(candidates_.front(), true);
    navigation->setDestinationId(static_cast<std::int32_t>(candidates_.front()->id()));
}

// A world resumed at a later section gets the character its first section would have built.
void QVScenePath::spawnMissingCharacter() {
    // Only when the scene has no character: the first actor asset entity of the first candidate is
    // built, under the id nextSectionId_ has already moved to after the section just added.
    if (!scene_->characters().empty()) return;
    for (const auto& entity : candidates_.front()->childrenOfKind<QVModelEntityAsset>()) {
        const auto asset = entity->asset();
        if (!asset || asset->typeId() != QVModelAssetActor::staticTypeId()) continue;
        scene_->createEntity(entity, scene_, nextSectionId_, true);
        return;
    }
}

void QVScenePath::requestSection(const std::string& name, bool queued) {
    // The first candidate with that name is used; unknown names are ignored.
    const auto found = std::find_if(candidates_.begin(), candidates_.end(),
                                    [&name](const auto& candidate) { return candidate->name() == name; });
    if (found == candidates_.end()) return;
    if (isMuted(**found)) {
        debugLog("[QVScenePath] level section '%s' is muted, adding skipped", name.c_str());
        return;
    }
    // Queued requests wait in pendingSections_ for addOneSection; unqueued ones are added now,
    // whatever the distance left.
    if (queued) pendingSections_.push_back(*found);
    else addSection(*found, false);
}

void QVScenePath::addSection(const std::shared_ptr<QVModelLevelSection>& model, bool isFirst) {
    if (!model) return;
    debugLog("adding level section withID: %d (distance:%f)", static_cast<int>(model->id()),
             static_cast<double>(remainingDistance_));
    // The section's start border lands on the end of the path so far.
    if (!model->getInitSection() && !isFirst) advanceSpace(*model, true);
    const size_t before = sections_.size();
    const float length = buildSectionPath(model);
    // buildSectionPath adds a section only with at least two borders; otherwise the entities are
    // built with a null root.
    engine::Node* root = sections_.size() > before ? sections_.back().node : nullptr;
    scene_->buildEntities(model, root, nextSectionId_);
    // The space moves on to this section's end border, so the next section starts there.
    advanceSpace(*model, false);
    ++nextSectionId_;
    remainingDistance_ += length;
    // The cooldown keeps selectableSections from choosing this section again until that many
    // rounds have passed.
    model->cooldownCounter = model->getPlayCooldown();
}

void QVScenePath::purgeFirstSection() {
    if (sections_.empty()) return;
    const int id = sections_.front().id;
    sections_.erase(sections_.begin());
    scene_->queueSectionPurge(id);
    // Erasing the front shifts every index down by one, so currentSection_ follows to keep naming
    // the same section.
    if (currentSection_ > 0) --currentSection_;
}

engine::Mat4 QVScenePath::borderLocalTransform(const QVModelLevelBorder& border, bool withScale) const {
    // The border's rotation is combined with the scene's path rotation, and its position is
    // scaled: (1, 0, 2) becomes (50, 0, 100).
    const engine::Quaternion rotation =
        quaternionFromEuler(border.rotation()) * quaternionFromEuler(scene_->getModel()->getPathRotation());
    engine::Mat4 transform =
        engine::Mat4::createTranslation(border.position() * kWorldScale) * engine::Mat4::createRotation(rotation);
    // Scale is used only for the path's geometry; advanceSpace asks for none, so a border's scale
    // never carries into later sections.
    if (withScale) transform = transform * engine::Mat4::createScale(border.scale());
    return transform;
}

float QVScenePath::buildSectionPath(const std::shared_ptr<QVModelLevelSection>& model) {
    std::vector<std::shared_ptr<QVModelLevelBorder>> borders = levelBorders(*model);
    // Stable sort by border index, so borders with equal indices keep their child order.
    std::stable_sort(borders.begin(), borders.end(),
                     [](const auto& a, const auto& b) { return a->borderIndex() < b->borderIndex(); });
    if (borders.size() < 2) return 0.0f;
    std::vector<engine::Mat4> transforms;
    for (const auto& border : borders) transforms.push_back(pathTransform_ * borderLocalTransform(*border, true));

    QVPathSection section;
    for (size_t i = 1; i < borders.size(); ++i) {
        const engine::Vec3 p0 = transforms[i - 1].getTranslation();
        const engine::Vec3 p3 = transforms[i].getTranslation();
        const float chord = p0.distance(p3);
        // Coincident borders (a zero or NaN chord) add no segment; the next segment starts from
        // the later one, and borderTransforms still ends one longer than segments.
        if (!(chord > 0.0f)) continue;
        // Each curve leaves a border and reaches the next along the border's -z, handles a third of the chord.
        const engine::Vec3 p1 = transforms[i - 1].transformPoint(engine::Vec3(0.0f, 0.0f, -chord / 3.0f));
        const engine::Vec3 p2 = transforms[i].transformPoint(engine::Vec3(0.0f, 0.0f, chord / 3.0f));
        section.controlPoints.insert(section.controlPoints.end(), {p0, p1, p2, p3});
        section.borderTransforms.push_back(transforms[i - 1]);
        float length = 0.0f;
        // Length is taken as the sum of the ten chords between the eleven samples.
        for (int k = 0; k < kSamplesPerSegment; ++k) {
            section.samples.push_back(cubicBezierVec3(static_cast<float>(k) / 10.0f, p0, p1, p2, p3));
            if (k > 0) length += section.samples.back().distance(section.samples[section.samples.size() - 2]);
        }
        // A segment's shape and texture come from its end border.
        section.segments.push_back({length, pathShapeKindOf(borders[i]->drawShape()), borders[i]->texture()});
        section.length += length;
    }
    section.borderTransforms.push_back(transforms.back());
    section.id = nextSectionId_;
    // Each section begins where the last one laid ends, so path distances are continuous.
    section.start = sections_.empty() ? 0.0f : sections_.back().start + sections_.back().length;
    section.model = model;
    section.node = engine::Node::create();
    scene_->addChild(section.node);
    section.node->setCameraMask(scene_->getCameraMask(), true);
    // The node gets the section's space, so entities built under it are placed relative to the
    // section.
    section.node->setAdditionalTransform(pathTransform_);
    sections_.push_back(std::move(section));
    return sections_.back().length;
}

void QVScenePath::advanceSpace(const QVModelLevelSection& model, bool atStart) {
    const int wanted = atStart ? kStartBorder : kEndBorder;
    for (const auto& border : levelBorders(model)) {
        if (border->borderType() != wanted) continue;
        const engine::Mat4 transform = borderLocalTransform(*border, false);
        // The inverse of the start border moves the space so that border sits at the current
        // origin; the end border moves it onto that border.
        pathTransform_ = pathTransform_ * (atStart ? transform.getInversed() : transform);
        return;
    }
    // Without a border of that type the space is left as it was.
    debugLog("Error: advancing level section space. Entity not found");
}

// --- Choosing the next section ---

std::vector<std::shared_ptr<QVModelLevelSection>> QVScenePath::selectableSections() {
    for (;;) {
        std::vector<std::shared_ptr<QVModelLevelSection>> selectable;
        bool anyWaiting = false;
        for (const auto& candidate : candidates_) {
            if (isMuted(*candidate) || candidate->getInitSection()) continue;
            if (candidate->cooldownCounter <= 0) selectable.push_back(candidate);
            else anyWaiting = true;
        }
        // Lowering the cooldowns helps only a section that can be chosen at all.
        if (!selectable.empty() || candidates_.size() < 2 || !anyWaiting) return selectable;
        for (const auto& candidate : candidates_) --candidate->cooldownCounter;
    }
}

std::shared_ptr<QVModelLevelSection> QVScenePath::nextSectionToAdd() {
    // Queued requests always come before chosen ones.
    if (!pendingSections_.empty()) {
        auto next = pendingSections_.front();
        pendingSections_.pop_front();
        return next;
    }
    const std::vector<std::shared_ptr<QVModelLevelSection>> selectable = selectableSections();
    if (selectable.empty()) return nullptr;
    if (scene_->getModel()->scenesRandomizedAttribute()->value())
        return selectable[static_cast<size_t>(engine::RandomHelper::random_int(0, static_cast<int>(selectable.size()) - 1))];
    return sectionAfterLast(selectable);
}

// Unrandomized worlds play their sections once, in candidate order, then stop growing.
std::shared_ptr<QVModelLevelSection> QVScenePath::sectionAfterLast(
    const std::vector<std::shared_ptr<QVModelLevelSection>>& selectable) const {
    // Callers reach this only with at least one section laid.
    const std::shared_ptr<QVModelLevelSection>& last = sections_.back().model;
    if (last->getInitSection()) return selectable.front();
    const auto inSelectable = std::find(selectable.begin(), selectable.end(), last);
    if (inSelectable != selectable.end())
        return std::next(inSelectable) == selectable.end() ? nullptr : *std::next(inSelectable);
    // When the last section is cooling down, the next candidate after it that is selectable is
    // taken.
    auto candidate = std::find(candidates_.begin(), candidates_.end(), last);
    if (candidate == candidates_.end()) return nullptr;
    for (++candidate; candidate != candidates_.end(); ++candidate)
        if (std::find(selectable.begin(), selectable.end(), *candidate) != selectable.end()) return *candidate;
    return nullptr;
}

void QVScenePath::addOneSection() {
    const bool isFirst = sections_.empty();
    // A threshold of 0 adds only queued sections, never chosen ones.
    if (addingThreshold_ == 0.0f) {
        if (pendingSections_.empty()) return;
        auto next = pendingSections_.front();
        pendingSections_.pop_front();
        addSection(next, isFirst);
        return;
    }
    // Enough path lies ahead already.
    if (addingThreshold_ <= remainingDistance_) return;
    const bool randomized = scene_->getModel()->scenesRandomizedAttribute()->value();
    // An unrandomized, empty path is begun through start once any section can be selected.
    if (pendingSections_.empty() && !randomized && sections_.empty()) {
        if (!selectableSections().empty()) start();
        return;
    }
    if (auto next = nextSectionToAdd()) addSection(next, isFirst);
}

// --- The step ---

void QVScenePath::update(float dt) {
    // Speed is per frame at 60 frames a second: speed 2 with dt 1/60 moves 2 units.
    pathPosition_ += scene_->getSpeed() * dt * 60.0f;
    // Remaining distance shrinks by the ground covered since the last full update; while no
    // section exists lastPathPosition_ stays put, so the gap builds up.
    remainingDistance_ -= pathPosition_ - lastPathPosition_;
    // This sets currentSection_ and the section's segment and parameter that turnAnchor reads
    // next.
    anchorPosition_ = positionAtDistance(pathPosition_);
    addOneSection();
    if (sections_.empty()) return;
    turnAnchor();
    dropPassedSection();
    previousAnchorPosition_ = anchorPosition_;
    lastPathPosition_ = pathPosition_;
    reportSectionChange();
}

// An anchor standing still has no direction to look along: it keeps its rotation.
void QVScenePath::turnAnchor() {
    if (currentSection_ >= sections_.size()) return;
    const QVPathSection& current = sections_[currentSection_];
    if (current.currentSegment + 1 >= current.borderTransforms.size()) return;
    // Standing still leaves the rotation as it is.
    if (anchorPosition_ == previousAnchorPosition_) return;
    const engine::Vec3 up = lerpTransformedDirections(current.segmentParameter,
                                                      current.borderTransforms[current.currentSegment],
                                                      current.borderTransforms[current.currentSegment + 1]);
    anchorRotation_ = lookAtQuaternion(previousAnchorPosition_, anchorPosition_, up);
}

void QVScenePath::dropPassedSection() {
    const QVPathSection& first = sections_.front();
    const float threshold = static_cast<float>(scene_->getModel()->getDeletionThreshold());
    // The first section is dropped once its end lies more than the deletion threshold behind; at
    // most one a step.
    if (first.start + first.length < pathPosition_ - threshold) purgeFirstSection();
}

void QVScenePath::reportSectionChange() {
    const int id = getCurrentSectionId();
    if (id == lastReportedSectionId_) return;
    QVServices* services = QVServices::getInstance();
    // While lastReportedSectionId_ is -1 no exit is reported, only the enter.
    if (lastReportedSectionId_ != -1) services->onSceneExit(lastReportedSectionName_);
    const std::string name = getCurrentSectionName();
    services->onSceneEnter(name);
    lastReportedSectionId_ = id;
    lastReportedSectionName_ = name;
}

// --- Geometry ---

QVScenePath::PathPlace QVScenePath::locate(float distance) const {
    PathPlace place;
    // Starts from the current section and segment and looks at most one section and one segment
    // ahead, so a longer jump is followed over several calls and t can exceed 1 meanwhile.
    if (currentSection_ >= sections_.size()) return place;
    place.section = currentSection_;
    place.segment = sections_[place.section].currentSegment;
    const QVPathSection& now = sections_[place.section];
    if (distance > now.start + now.length && place.section + 1 < sections_.size()) {
        debugLog("Sector Advanced");
        ++place.section;
        place.segment = sections_[place.section].currentSegment;
    }
    const QVPathSection& section = sections_[place.section];
    if (section.segments.empty()) return place;
    const float local = distance - section.start;
    if (section.segments[place.segment].length < local - segmentStart(section, place.segment) &&
        place.segment + 1 < section.segments.size())
        ++place.segment;
    // A segment 200 long starting 400 into the section, at local distance 450, gives t 0.25.
    place.t = (local - segmentStart(section, place.segment)) / section.segments[place.segment].length;
    place.valid = true;
    return place;
}

engine::Vec3 QVScenePath::positionAtDistance(float distance) {
    const PathPlace place = locate(distance);
    // currentSection_ still takes the located section even when the place is invalid; the anchor
    // position is then the zero vector.
    if (currentSection_ >= sections_.size()) return {};
    currentSection_ = place.section;
    if (!place.valid) return {};
    QVPathSection& section = sections_[currentSection_];
    section.currentSegment = place.segment;
    section.segmentParameter = place.t;
    return section.pointOnSegment(place.segment, place.t);
}

engine::Vec3 QVScenePath::getPathTangent() const {
    const PathPlace place = locate(pathPosition_);
    if (!place.valid) return {};
    const QVPathSection& section = sections_[place.section];
    return curveDerivative(&section.controlPoints[place.segment * 4], place.t).getNormalized();
}

bool QVScenePath::getTransformAtDistance(float distance, engine::Vec3& position, engine::Quaternion& rotation,
                                         bool keepHeight) const {
    for (const QVPathSection& section : sections_) {
        // A distance belongs to the section whose range includes its start and excludes its end.
        if (!(section.start <= distance && distance < section.start + section.length)) continue;
        float segmentBegin = section.start;
        for (size_t i = 0; i < section.segments.size(); ++i) {
            const float length = section.segments[i].length;
            if (!(segmentBegin <= distance && distance < segmentBegin + length)) {
                segmentBegin += length;
                continue;
            }
            const float t = (distance - segmentBegin) / length;
            position = section.pointOnSegment(i, t);
            // The rotation looks from a point 0.1 behind in t; keepHeight gives the position that
            // point's height, so the look has no vertical slope.
            const engine::Vec3 behind = section.pointOnSegment(i, t - 0.1f);
            if (keepHeight) position.y = behind.y;
            rotation = lookAtQuaternion(behind, position, section.upOnSegment(i, t));
            return true;
        }
        return false;
    }
    return false;
}

engine::Vec2 QVScenePath::getPathSize() const {
    if (currentSection_ >= sections_.size()) return {0.0f, 0.0f};
    const QVPathSection& section = sections_[currentSection_];
    if (section.currentSegment + 1 >= section.borderTransforms.size()) return {0.0f, 0.0f};
    const engine::Vec3 s0 = section.borderTransforms[section.currentSegment].getScale();
    const engine::Vec3 s1 = section.borderTransforms[section.currentSegment + 1].getScale();
    // The same eased blend of border scales that sets a path shape's ring width, here without the
    // factor of 100.
    const float e = easeInOutQuad(std::clamp(section.segmentParameter, 0.0f, 1.0f));
    return {(1.0f - e) * s0.x + e * s1.x, (1.0f - e) * s0.y + e * s1.y};
}

float QVScenePath::getDistanceOfPoint(const engine::Vec3& point) const {
    float best = 0.0f;
    float bestGap = 0.0f;
    bool found = false;
    for (const QVPathSection& section : sections_) {
        engine::Vec3 closest;
        const float along = polylineClosestDistance(section.samples, point, &closest);
        const float gap = closest.distance(point);
        // The section whose sample polyline passes nearest wins; on a tie the earlier section
        // stays.
        if (found && !(gap < bestGap)) continue;
        found = true;
        bestGap = gap;
        best = section.start + along;
    }
    return best;
}

float QVScenePath::getDistanceOnPath(const QVEntityCc* entity, bool wholePath) const {
    if (!entity) return 0.0f;
    const engine::Vec3 point = entity->getNodeToWorldTransform().getTranslation();
    // Section id 0, or a request for the whole path, searches every section; otherwise only the
    // entity's own section is measured.
    if (wholePath || entity->sectionId() == 0) return getDistanceOfPoint(point);
    const QVPathSection* section = findSectionQuietly(entity->sectionId());
    if (!section) {
        debugLog("[QVScenePath] Warning Sector Not Found");
        return 0.0f;
    }
    return section->start + polylineClosestDistance(section->samples, point);
}

engine::Plane QVScenePath::getGroundPlane() const {
    engine::Mat4 transform;
    // The ground plane uses the up vector of the first candidate's end border when that candidate
    // is an init section, else the identity's up, and passes through the anchor.
    if (!candidates_.empty() && candidates_.front()->getInitSection()) {
        for (const auto& border : levelBorders(*candidates_.front())) {
            if (border->borderType() != kEndBorder) continue;
            transform = borderLocalTransform(*border, true);
            break;
        }
    }
    return engine::Plane(transform.getUpVector(), anchorPosition_);
}

// --- Look-ups ---

const QVPathSection* QVScenePath::findSectionQuietly(int id) const {
    for (const QVPathSection& section : sections_)
        if (section.id == id) return &section;
    return nullptr;
}

const QVPathSection* QVScenePath::findSection(int id) const {
    const QVPathSection* section = findSectionQuietly(id);
    // Same search as findSectionQuietly, but a miss is logged.
    if (!section) debugLog("[QVScenePath] Warning, Sector Not Found");
    return section;
}

std::string QVScenePath::getSectionName(int id) const {
    const QVPathSection* section = findSectionQuietly(id);
    return section && section->model ? section->model->name() : std::string();
}

engine::Node* QVScenePath::getSectionNode(int id) const {
    const QVPathSection* section = findSectionQuietly(id);
    return section ? section->node : nullptr;
}

int QVScenePath::getSectionIdOfNode(const engine::Node* node) const {
    if (!node) return 0;
    for (const QVPathSection& section : sections_)
        if (section.node == node) return section.id;
    return 0;
}

int QVScenePath::getCurrentSectionId() const {
    return currentSection_ < sections_.size() ? sections_[currentSection_].id : 0;
}

std::string QVScenePath::getCurrentSectionName() const {
    return currentSection_ < sections_.size() ? sections_[currentSection_].model->name() : std::string();
}
