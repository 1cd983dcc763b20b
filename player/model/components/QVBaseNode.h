#pragma once

#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModel.h"

class QVAttributePoint;
class QVModelScreen;

// Generated half of the navigation-graph nodes: a place in the graph, the input port
// "Load", and named output ports that the connections record re-creates when the node was
// written with more attributes than its class creates. It answers with the identity of
// QVModel; only its subclasses are created.
class QVBaseNode : public QVModel {
public:
    explicit QVBaseNode(const std::string& name);
    QVBaseNode(const QVBaseNode& source);

    void registerKeys() const override;
    // Adds "attributesCount", the number of attributes at the time of writing.
    void packConnections(QVMessagePackMap& map) const override;
    void unpackConnections(const QVMessagePackMap& map) override;

    // Every attribute but an output port counts as an input.
    virtual bool isInput(const QVBaseAttribute* attribute) const;

    // The first child that is a kind of screen model, or none.
    std::shared_ptr<QVModelScreen> screenModel() const;

    QVAttributePoint* positionAttribute() const { return position_; }
    QVAttribute* loadPort() const { return load_; }

private:
    void recreateOutputPorts(const QVMessagePackMap& map);

    static const QVAttributeRow kAttributes[];

    QVAttributePoint* position_ = nullptr;
    QVAttribute* load_ = nullptr;
};
