#pragma once

#include <span>
#include <string>

class QVBaseAttribute;
class QVModel;

// Makes an attribute of a class named in the data, attached to the owner under
// the given name (the owner owns it). An empty or unknown class name gives null;
// a name the owner already uses raises the model's duplicate-name error.
QVBaseAttribute* createAttribute(const std::string& className, const std::string& name, QVModel* owner);

// The class names createAttribute knows, in the order it compares them.
std::span<const char* const> attributeFactoryClassNames();
