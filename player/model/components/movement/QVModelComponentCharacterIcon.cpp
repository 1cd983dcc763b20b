/*
 * Holds three animation references, for the regular, locked and selected icons, listed in one
 * attribute table. Once QVModelIdentity is built from a name or a source, the name constructor
 * passes the table to createAll and the copy constructor passes it to bindAll. Each getter returns
 * its attribute's model() as a shared pointer.
 */
#include "model/components/movement/QVModelComponentCharacterIcon.h"

#include "model/references/QVAttributeAnimation.h"
#include "model/resources/QVModelAnimation.h"

const QVAttributeRow QVModelComponentCharacterIcon::kAttributes[] = {
    {"Regular Icon", &QVModelComponentCharacterIcon::regularIcon_},
    {"Locked Icon", &QVModelComponentCharacterIcon::lockedIcon_},
    {"Selected Icon", &QVModelComponentCharacterIcon::selectedIcon_},
};

QVModelComponentCharacterIcon::QVModelComponentCharacterIcon(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentCharacterIcon::QVModelComponentCharacterIcon(const QVModelComponentCharacterIcon& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::shared_ptr<QVModelAnimation> QVModelComponentCharacterIcon::regularIcon() const { return regularIcon_->model(); }
std::shared_ptr<QVModelAnimation> QVModelComponentCharacterIcon::lockedIcon() const { return lockedIcon_->model(); }
std::shared_ptr<QVModelAnimation> QVModelComponentCharacterIcon::selectedIcon() const { return selectedIcon_->model(); }
