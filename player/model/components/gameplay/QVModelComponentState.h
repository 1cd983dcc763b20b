#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;

// A switch between named states. Each state is a pair of bool ports: an input that selects
// it and an output that tells whether it is the selected one. The ports come from the
// record's "states" list (the names of the inputs); the outputs are named O1, O2, ...
class QVModelComponentState : public QVModelIdentity<QVModelComponentState, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentState";
    static constexpr const char* kDefaultName = "State";

    // Input and output port of one state; either may be missing while a pair is being made.
    using StatePair = std::pair<QVAttributeBool*, QVAttributeBool*>;

    explicit QVModelComponentState(const std::string& name);
    // Rebuilds the pairs from the copy's attributes of the same names.
    QVModelComponentState(const QVModelComponentState& source);

    void registerKeys() const override;
    void pack(QVMessagePackMap& map) const override;
    void unpack(const QVMessagePackMap& map) override;
    void attributeChanged(QVBaseAttribute* attribute, int changeKind) override;

    // Creates the next state ("State" + n when the name is empty). A name that is taken, by
    // the input or by the output it would get, creates nothing: a pair of nulls.
    StatePair addState(std::string name);

    const std::vector<StatePair>& states() const { return states_; }

private:
    void pairAddedPort(QVAttributeBool* port);
    void unpairRemovedPort(const QVBaseAttribute* port);

    std::vector<StatePair> states_;
};
