/*
 * Keeps frames_ in step with the children. After the base class has handled a child, adding or
 * removing one that is an object model also updates the frame list. Clearing all children empties
 * the list as well.
 */
#include "model/resources/QVBaseModelAnimation.h"

#include <algorithm>

#include "model/QVAttributeNames.h"
#include "model/objects/QVModelObject.h"

namespace {

// Null for a null model or one that is not an object model.
std::shared_ptr<QVModelObject> asFrame(const std::shared_ptr<QVModel>& model) {
    if (!model || !model->isKindOf(QVModelObject::staticTypeId())) return nullptr;
    return std::static_pointer_cast<QVModelObject>(model);
}

}  // namespace

QVBaseModelAnimation::QVBaseModelAnimation(const std::string& name)
    : QVModel(name),
      speed_(new QVAttributeFloat("Speed"_name, this)),
      duration_(new QVAttributeFloat("Duration"_name, this)),
      loop_(new QVAttributeBool("Loop"_name, this)),
      additiveBlending_(new QVAttributeBool("Additive Blending"_name, this)) {
    // Speed 1 and loop on are the defaults; duration and additive blending keep their attributes'
    // own defaults.
    speed_->setValue(1.0f, true);
    loop_->setValue(true, true);
}

// The base copy already holds the attributes, so the pointers are found again by name.
QVBaseModelAnimation::QVBaseModelAnimation(const QVBaseModelAnimation& source)
    : QVModel(source),
      speed_(attributeAs<QVAttributeFloat>("Speed")),
      duration_(attributeAs<QVAttributeFloat>("Duration")),
      loop_(attributeAs<QVAttributeBool>("Loop")),
      additiveBlending_(attributeAs<QVAttributeBool>("Additive Blending")) {}

QVBaseModelAnimation::~QVBaseModelAnimation() = default;

void QVBaseModelAnimation::addChild(const std::shared_ptr<QVModel>& child) {
    QVModel::addChild(child);
    if (auto frame = asFrame(child)) frames_.push_back(std::move(frame));
}

void QVBaseModelAnimation::removeChild(const std::shared_ptr<QVModel>& child) {
    QVModel::removeChild(child);
    auto frame = asFrame(child);
    if (!frame) return;
    auto found = std::find(frames_.begin(), frames_.end(), frame);
    // Only the first matching entry goes, the same one a single addChild appended.
    if (found != frames_.end()) frames_.erase(found);
}

void QVBaseModelAnimation::removeAllChildren(int argument) {
    QVModel::removeAllChildren(argument);
    frames_.clear();
}

std::shared_ptr<QVModelObject> QVBaseModelAnimation::getSpriteAt(std::uint32_t index) const {
    // With 3 frames, index 3 or more gives null.
    return index < frames_.size() ? frames_[index] : nullptr;
}

void QVBaseModelAnimation::removeAllFrames() {
    // Swapped out first, so frames_ is already empty while each frame is erased.
    FrameList former;
    former.swap(frames_);
    for (const auto& frame : former) eraseChild(frame);
}
