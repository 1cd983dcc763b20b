#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/controls/QVBaseModelObjectGroup.h"

class QVModelObjectGroup : public QVModelIdentity<QVModelObjectGroup, QVBaseModelObjectGroup> {
public:
    static constexpr const char* kClassName = "QVModelObjectGroup";
    static constexpr const char* kDefaultName = "My Group Layer";

    explicit QVModelObjectGroup(const std::string& name);
    QVModelObjectGroup(const QVModelObjectGroup& source);

    // A copied group starts empty whatever the flags say: its members stay with the source.
    std::shared_ptr<QVModel> clone(bool cloneChildren, bool registerCopy) override;

    // The character count follows the placed characters among the direct children.
    void addChild(const std::shared_ptr<QVModel>& child) override;
    void removeChild(const std::shared_ptr<QVModel>& child) override;
    void removeAllChildren(int argument) override;

    int characterCount() const { return characterCount_; }

private:
    int characterCount_ = 0;
};
