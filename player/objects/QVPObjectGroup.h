#pragma once

#include <memory>

#include "objects/QVPObject.h"

class QVModelObjectGroup;

// Depth sorting in a 2D world: every frame the world objects of its group
// model get consecutive z orders by their x or y position. The group draws
// and moves nothing; its members stay children of the world layer.
class QVPObjectGroup : public QVPObject {
public:
    static constexpr int kHighestFirstZOrder = 10000;

    static QVPObjectGroup* create(const std::shared_ptr<QVModelObjectGroup>& model);

    // The sorting pass only: a group has no state, components or children to update.
    void update(float dt) override;
    // Whether a goes before b (draws behind it).
    bool compareMembers(const QVPObject* a, const QVPObject* b) const;

private:
    explicit QVPObjectGroup(const std::shared_ptr<QVModelObjectGroup>& model);
    std::shared_ptr<QVModelObjectGroup> groupModel() const;
};
