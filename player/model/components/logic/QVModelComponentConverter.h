/*
 * Declares the converter with four inputs (a point and X, Y and Z floats), three outputs (X and Y
 * floats and a 3D vector) and a string-list choice of conversion. Each pointer is null by default
 * until the constructors hand kAttributes to QVAttributeRow.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeFloat;
class QVAttributePoint;
class QVAttributeStringList;
class QVAttributeVector3D;

// Converts between a 2D point, single floats and a 3D vector.
class QVModelComponentConverter : public QVModelIdentity<QVModelComponentConverter, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentConverter";
    static constexpr const char* kDefaultName = "Converter";

    explicit QVModelComponentConverter(const std::string& name);
    QVModelComponentConverter(const QVModelComponentConverter& source);

    const std::string& conversion() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributePoint* inPoint_ = nullptr;
    QVAttributeFloat* inXFloat_ = nullptr;
    QVAttributeFloat* inYFloat_ = nullptr;
    QVAttributeFloat* inZFloat_ = nullptr;
    QVAttributeFloat* outXFloat_ = nullptr;
    QVAttributeFloat* outYFloat_ = nullptr;
    QVAttributeVector3D* out3D_ = nullptr;
    // Only this setting has a getter.
    QVAttributeStringList* conversion_ = nullptr;
};
