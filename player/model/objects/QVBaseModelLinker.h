/*
 * Declares the linker model: five attribute pointers filled by the constructors from one static
 * row table, value getters that read through them, and accessors that hand out the raw pointers.
 * Torque has only its attribute accessor and no value getter.
 */
#pragma once

#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModel.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeObject;
class QVModelObject;

// Generated half of the linker: the two joined objects and the joint's motor.
class QVBaseModelLinker : public QVModel {
public:
    explicit QVBaseModelLinker(const std::string& name);
    QVBaseModelLinker(const QVBaseModelLinker& source);

    std::shared_ptr<QVModelObject> getObjectA() const;
    std::shared_ptr<QVModelObject> getObjectB() const;
    float getSpeed() const;
    bool getButtonActivated() const;

    QVAttributeObject* objectAAttribute() const { return objectA_; }
    QVAttributeObject* objectBAttribute() const { return objectB_; }
    QVAttributeFloat* speedAttribute() const { return speed_; }
    QVAttributeFloat* torqueAttribute() const { return torque_; }
    QVAttributeBool* buttonActivatedAttribute() const { return buttonActivated_; }

private:
    // Row order gives the attribute order; the name constructor and the copy constructor both walk
    // this same table.
    static const QVAttributeRow kAttributes[];

    QVAttributeObject* objectA_ = nullptr;
    QVAttributeObject* objectB_ = nullptr;
    QVAttributeFloat* speed_ = nullptr;
    QVAttributeFloat* torque_ = nullptr;
    QVAttributeBool* buttonActivated_ = nullptr;
};
