/*
 * Runs the random node's step through the navigation graph. nextModel gathers the models that the
 * linked outputs lead to, picks one with a uniform index drawn by rejection, and hands it to the
 * installed navigator. Without a navigator, a target that is a logic node is asked for its own
 * next model. A thread-local counter, raised by a Hop for as long as each nested nextModel call
 * runs, bounds chains of random nodes. The constructor makes the three default outputs, and unpack
 * recreates any extra outputs named in the record before the base reads the attributes.
 */
#include "model/objects/screens/QVModelRandomNode.h"

#include <vector>

#include "base/QVRandom.h"
#include "base/debugLog.h"
#include "model/QVAttributeNames.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"

namespace {

// A function-local static, so the navigator exists on first use whatever the order of static
// initialisation; setNavigator replaces it in place.
QVModelRandomNode::Navigator& navigator() {
    static QVModelRandomNode::Navigator installed;
    return installed;
}

std::shared_ptr<QVModel> navigateTo(const std::shared_ptr<QVModel>& target) {
    // An empty std::function tests false, so the fallback below runs until a non-null navigator is
    // installed.
    if (navigator()) return navigator()(target);
    if (target && target->isKindOf(QVModelNode::staticTypeId()))
        return static_cast<QVModelNode&>(*target).nextModel();
    return target;
}

// Random nodes entered and not yet left on this thread: the length of the chain the
// current navigation went through.
thread_local int hopsInProgress = 0;

struct Hop {
    Hop() { ++hopsInProgress; }
    ~Hop() { --hopsInProgress; }
    Hop(const Hop&) = delete;
    Hop& operator=(const Hop&) = delete;
};

// Uniform over 0 to count - 1: draws that would favour the low indices are drawn again.
std::size_t uniformIndex(std::size_t count) {
    // When count exceeds kMax + 1, a single draw cannot reach every index, so two draws are joined
    // as (draw << 15) | next and treated as a 30-bit range.
    const bool wide = count > static_cast<std::size_t>(QVRandom::kMax) + 1;
    const std::size_t range = wide ? std::size_t(1) << 30 : static_cast<std::size_t>(QVRandom::kMax) + 1;
    // limit is the largest multiple of count within range; if range were 10 and count 3, limit is
    // 9, a draw of 9 is drawn again, and 0 to 8 give three draws per index.
    const std::size_t limit = range - range % count;
    for (;;) {
        std::size_t draw = static_cast<std::size_t>(QVRandom::next());
        if (wide) draw = (draw << 15) | static_cast<std::size_t>(QVRandom::next());
        if (draw < limit) return draw % count;
    }
}

// The model an output leads to: the owner of the first attribute linked to it.
std::shared_ptr<QVModel> targetOf(const QVBaseAttribute& output) {
    const auto& linked = output.connectedAttributes();
    if (linked.empty() || !linked.front() || !linked.front()->owner()) return nullptr;
    return linked.front()->owner()->sharedPtr();
}

}  // namespace

QVModelRandomNode::QVModelRandomNode(const std::string& name) : QVModelIdentity(name) {
    // Creates "Out 1", "Out 2" and "Out 3".
    for (int i = 1; i <= 3; ++i) addOutput(QVAttributeNames::intern("Out " + std::to_string(i)));
}

QVModelRandomNode::QVModelRandomNode(const QVModelRandomNode& source) : QVModelIdentity(source) {}

void QVModelRandomNode::addOutput(const std::string& name) {
    auto* output = new QVAttribute(name, this);
    output->setPortType(QVBaseAttribute::kOutputPort, true);
    output->setMultipleConnections(false);
}

void QVModelRandomNode::registerKeys() const {
    QVModelNode::registerKeys();
    registerKeyName("outputNames");
}

void QVModelRandomNode::unpack(const QVMessagePackMap& map) {
    std::vector<std::string> outputNames;
    // The extra outputs are created before QVModelNode::unpack reads the attributes, so that read
    // finds them in place; names already present are skipped, so the default outputs are not
    // doubled.
    map.getStringArray("outputNames", outputNames);
    for (const std::string& name : outputNames)
        if (!hasAttribute(name)) addOutput(name);
    QVModelNode::unpack(map);
}

void QVModelRandomNode::setNavigator(Navigator installed) { navigator() = std::move(installed); }

std::shared_ptr<QVModel> QVModelRandomNode::nextModel() {
    std::vector<std::shared_ptr<QVModel>> targets;
    for (const QVBaseAttribute* attribute : attributes()) {
        // Only output ports count; an output that is unlinked, or whose first link has no owner,
        // adds no target.
        if (attribute->connectionType() != QVBaseAttribute::kOutputPort) continue;
        if (auto target = targetOf(*attribute)) targets.push_back(std::move(target));
    }
    if (targets.empty()) return nullptr;

    // Checked before the Hop exists: the counter holds the random nodes now inside nextModel on
    // this thread, so 32 nested ones pass and the 33rd returns empty.
    if (hopsInProgress >= kMaxHops) {
        debugLog("[QVModelRandomNode] navigation stopped at %s: %d random nodes in a row lead back into random nodes",
                 name().c_str(), kMaxHops);
        return nullptr;
    }
    // Held across navigateTo so that random nodes reached through it see the raised count; its
    // destructor lowers the count even if navigation throws.
    Hop hop;
    return navigateTo(targets[uniformIndex(targets.size())]);
}
