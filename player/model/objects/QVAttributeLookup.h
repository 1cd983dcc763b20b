#pragma once

#include <memory>
#include <string>

#include "model/QVAttributeString.h"
#include "model/QVModel.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"

// Reading an attribute of another model by its display name, for models that pass on
// the settings of an asset or of a child component. A model that is missing, or that
// lacks an attribute of that name and kind, answers the attribute's empty value.
class QVAttributeLookup {
public:
    static const std::string& emptyText() {
        static const std::string empty;
        return empty;
    }

    // The model an attribute refers to, as an M when it is one (or of a class derived from it).
    template <class M>
    static std::shared_ptr<M> referenced(const QVModel* model, const char* name) {
        const QVBaseAttribute* attribute = model ? model->attribute(name) : nullptr;
        std::shared_ptr<QVModel> target = attribute ? attribute->referencedModel() : nullptr;
        if (!target || !target->isKindOf(M::staticTypeId())) return nullptr;
        return std::static_pointer_cast<M>(target);
    }

    static QVAttributeFloat* floatAttribute(const QVModel* model, const char* name) {
        return model ? model->attributeAs<QVAttributeFloat>(name) : nullptr;
    }

    static float floatValue(const QVModel* model, const char* name, float otherwise = 0.0f) {
        const QVAttributeFloat* attribute = floatAttribute(model, name);
        return attribute ? attribute->value() : otherwise;
    }

    static bool boolValue(const QVModel* model, const char* name) {
        const QVAttributeBool* attribute = model ? model->attributeAs<QVAttributeBool>(name) : nullptr;
        return attribute && attribute->value();
    }

    // Any text attribute, selected item of a list or free text.
    static QVAttributeString* textAttribute(const QVModel* model, const char* name) {
        return model ? dynamic_cast<QVAttributeString*>(model->attribute(name)) : nullptr;
    }

    // The text, or the given one (which must outlive the call's result) without it.
    static const std::string& textValue(const QVModel* model, const char* name,
                                        const std::string& otherwise = emptyText()) {
        const QVAttributeString* attribute = textAttribute(model, name);
        return attribute ? attribute->value() : otherwise;
    }
};
