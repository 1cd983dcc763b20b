/*
 * Holds a keyframe-animation component's settings as attributes built from one row table, each
 * read back through a member pointer. The name constructor creates the attributes from the table
 * with createAll, and the copy constructor calls bindAll on the same table, so both paths depend
 * on its names. "Play" and "Stop" are input ports and "End" an output port; only "Play" is read
 * here, through startsPlaying.
 */
#include "model/components/animation/QVModelComponentKeyframeAnimation.h"

#include "model/QVAttribute.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/references/QVAttributeKeyframeAnimation.h"
#include "model/resources/media/QVModelKeyframeAnimation.h"

// A row is a name and a member, optionally followed by a default and a port or range: "Speed"
// starts at 1.0, and "Transition Time" starts at 0.5 with a floor of zero.
const QVAttributeRow QVModelComponentKeyframeAnimation::kAttributes[] = {
    {"Animation", &QVModelComponentKeyframeAnimation::animation_},
    {"Looped", &QVModelComponentKeyframeAnimation::looped_},
    {"Speed", &QVModelComponentKeyframeAnimation::speed_, 1.0},
    {"Transition Time", &QVModelComponentKeyframeAnimation::transitionTime_, 0.5, QVRowRange::atLeast(0.0)},
    {"Play", &QVModelComponentKeyframeAnimation::play_, QVPort::Input},
    {"Stop", &QVModelComponentKeyframeAnimation::stop_, QVPort::Input},
    {"End", &QVModelComponentKeyframeAnimation::end_, QVPort::Output},
};

QVModelComponentKeyframeAnimation::QVModelComponentKeyframeAnimation(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentKeyframeAnimation::QVModelComponentKeyframeAnimation(const QVModelComponentKeyframeAnimation& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

bool QVModelComponentKeyframeAnimation::looped() const { return looped_->value(); }
float QVModelComponentKeyframeAnimation::speed() const { return speed_->value(); }
float QVModelComponentKeyframeAnimation::transitionTime() const { return transitionTime_->value(); }
std::shared_ptr<QVModelKeyframeAnimation> QVModelComponentKeyframeAnimation::animation() const { return animation_->model(); }
// The connection test comes first: "Play" set to true with one link gives false, while "Play" set
// to true with no link gives true.
bool QVModelComponentKeyframeAnimation::startsPlaying() const { return play_->connectedAttributes().empty() && play_->value(); }
