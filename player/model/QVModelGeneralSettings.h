#pragma once

#include <memory>
#include <string>

#include "model/QVBaseModelGeneralSettings.h"
#include "model/QVTypeId.h"

// The one general settings model of a game. It exists at most once: created on
// demand, registered with the controller, and dropped when the controller is
// cleaned or a new general settings record replaces it. The loading thread
// replaces it while the main thread may ask for it, so the shared instance is
// only ever touched under a lock.
class QVModelGeneralSettings : public QVBaseModelGeneralSettings {
public:
    static constexpr const char* kClassName = "QVModelGeneralSettings";

    explicit QVModelGeneralSettings(const std::string& name);
    ~QVModelGeneralSettings() override;

    // The shared instance, created and registered when there is none.
    static std::shared_ptr<QVModelGeneralSettings> shared();
    // Unregisters the shared instance and lets go of it; holders keep it alive.
    static void release();
    // Release and a new shared instance in one step, so that no other thread ever
    // finds the settings missing in between (the loader's replacement of the model).
    static std::shared_ptr<QVModelGeneralSettings> renew();

    // The factory's creator: the shared instance, never a second one.
    static std::shared_ptr<QVModel> create() { return shared(); }

    static QVTypeId staticTypeId() { return qvTypeIdOf<QVModelGeneralSettings>(); }
    const char* className() const override { return kClassName; }
    QVTypeId typeId() const override { return staticTypeId(); }
    bool isKindOf(QVTypeId typeId) const override { return typeId == staticTypeId() || QVModel::isKindOf(typeId); }
    // There is no copy: a clone is the shared instance, whatever the flags say.
    std::shared_ptr<QVModel> clone(bool cloneChildren, bool registerCopy) override;
};
