#pragma once

#include "model/QVBaseAttribute.h"

// The plain attribute: a port without a value (such as a component's "Self"
// output) and the base of every typed attribute family.
class QVAttribute : public QVBaseAttribute {
public:
    QVAttribute(const std::string& name, QVModel* owner, int hasVariance = 0)
        : QVBaseAttribute(name, owner, hasVariance) {}
    QVAttribute(const std::string& name, QVModel* owner, const QVAttribute& source)
        : QVBaseAttribute(name, owner, source) {}

    const char* className() const override { return "QVAttribute"; }
    QVTypeId typeId() const override { return staticTypeId(); }
    QVBaseAttribute* cloneAs(const std::string& name, QVModel* owner) const override {
        return new QVAttribute(name, owner, *this);
    }

    static QVTypeId staticTypeId() { return qvTypeIdOf<QVAttribute>(); }
};
