#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/QVModelIdentity.h"
#include "model/components/QVScriptAttributeDescriptor.h"
#include "model/resources/QVModelComponent.h"

// The data of a script component: the JavaScript source of the component and the
// attributes its script declares. Those attributes are created while the record is read,
// from its descriptors, before their values are read; they are ordinary attributes (ports
// among them are routed like any other) and always overridable.
class QVModelComponentScript : public QVModelIdentity<QVModelComponentScript, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentScript";
    static constexpr const char* kDefaultName = "Script";
    static const char* const kDefaultScript;

    explicit QVModelComponentScript(const std::string& name);
    // Copies every attribute, the script-declared ones included, and the source text.
    QVModelComponentScript(const QVModelComponentScript& source);

    void registerKeys() const override;
    // The base record, "script", then one descriptor per attribute under "attributes".
    void pack(QVMessagePackMap& map) const override;
    // Creates the declared attributes that the model does not have yet, then reads the base record.
    void unpack(const QVMessagePackMap& map) override;

    const std::string& script() const { return script_; }
    // The observers hear of it even when the text is unchanged.
    void setScript(const std::string& script);

    static void packAttributeDescriptors(QVMessagePackMap& map, std::string_view key,
                                         const std::vector<QVScriptAttributeDescriptor>& descriptors);

private:
    void createDeclaredAttribute(const QVScriptAttributeDescriptor& descriptor);

    std::string script_;
};
