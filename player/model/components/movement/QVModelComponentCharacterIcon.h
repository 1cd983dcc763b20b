/*
 * Declares the character icon component directly over QVModelComponent through QVModelIdentity,
 * with class-name and default-name constants, three animation getters and one private pointer
 * field per getter. The fields start as nullptr and the getters read them without checks, so they
 * rely on the constructors' use of kAttributes.
 */
#pragma once

#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeAnimation;
class QVModelAnimation;

// The icons of a character asset in its regular, locked and selected states.
class QVModelComponentCharacterIcon : public QVModelIdentity<QVModelComponentCharacterIcon, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentCharacterIcon";
    static constexpr const char* kDefaultName = "Character Icon";

    explicit QVModelComponentCharacterIcon(const std::string& name);
    QVModelComponentCharacterIcon(const QVModelComponentCharacterIcon& source);

    std::shared_ptr<QVModelAnimation> regularIcon() const;
    std::shared_ptr<QVModelAnimation> lockedIcon() const;
    std::shared_ptr<QVModelAnimation> selectedIcon() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeAnimation* regularIcon_ = nullptr;
    QVAttributeAnimation* lockedIcon_ = nullptr;
    QVAttributeAnimation* selectedIcon_ = nullptr;
};
