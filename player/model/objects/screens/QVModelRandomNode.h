#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/QVModelNode.h"

// A logic node of the navigation graph that goes on through one of its linked outputs,
// chosen at random. It starts with the outputs "Out 1" to "Out 3"; the record's
// "outputNames" brings back the outputs added beyond them.
class QVModelRandomNode : public QVModelIdentity<QVModelRandomNode, QVModelNode> {
public:
    static constexpr const char* kClassName = "QVModelRandomNode";
    static constexpr const char* kDefaultName = "Random";
    // Random nodes passed through within one navigation before it gives up: outputs that
    // lead back into random nodes could otherwise go round for ever.
    static constexpr int kMaxHops = 32;

    // Goes to a model and answers the model navigated to (empty when nothing happened).
    using Navigator = std::function<std::shared_ptr<QVModel>(const std::shared_ptr<QVModel>&)>;

    explicit QVModelRandomNode(const std::string& name);
    QVModelRandomNode(const QVModelRandomNode& source);

    // Adds "outputNames", which the node reads and never writes.
    void registerKeys() const override;
    // Creates the outputs named in "outputNames" that the node lacks, then reads the attributes.
    void unpack(const QVMessagePackMap& map) override;

    // Picks one of the linked outputs uniformly with the player's random generator and
    // navigates to the model it leads to; empty without linked outputs, or when the
    // navigation has passed through kMaxHops random nodes.
    std::shared_ptr<QVModel> nextModel() override;

    // The screen flow's navigation. Until one is installed (and with null) a target that is
    // itself a logic node is asked for its next model, and any other target is the answer.
    static void setNavigator(Navigator navigator);

private:
    // A new output port that takes a single connection.
    void addOutput(const std::string& name);
};
