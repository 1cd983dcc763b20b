#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QVDataArchiveWriter.h"
#include "QVDataFolderWriter.h"
#include "QVGameDataWriter.h"
#include "model/QVArchivePassword.h"
#include "model/QVAttribute.h"
#include "model/QVAttributeString.h"
#include "model/QVKeyDictionary.h"
#include "model/QVModel.h"
#include "model/QVModelController.h"
#include "support/TempDirectory.h"

// A model class of the tests' own, registered in the class factory: a text
// value, an output port and an input port.
class PortTestModel : public QVModel {
public:
    static constexpr const char* kClassName = "PortTestModel";

    explicit PortTestModel(const std::string& name = "Port") : QVModel(name) {
        label = new QVAttributeString("Label", this);
        out = new QVAttribute("Out", this);
        out->setPortType(QVBaseAttribute::kOutputPort, true);
        in = new QVAttribute("In", this);
        in->setPortType(QVBaseAttribute::kInputPort, true);
    }
    PortTestModel(const PortTestModel& source) : QVModel(source) {
        label = attributeAsString("Label");
        out = attribute("Out");
        in = attribute("In");
    }

    const char* className() const override { return kClassName; }
    QVTypeId typeId() const override { return staticTypeId(); }
    bool isKindOf(QVTypeId typeId) const override { return typeId == staticTypeId() || QVModel::isKindOf(typeId); }
    std::shared_ptr<QVModel> clone(bool cloneChildren, bool registerCopy) override {
        return cloneModel<PortTestModel>(cloneChildren, registerCopy);
    }
    static QVTypeId staticTypeId() { return qvTypeIdOf<PortTestModel>(); }
    static std::shared_ptr<PortTestModel> make(const std::string& name = "Port") {
        return makeModel<PortTestModel>(name);
    }

    QVAttributeString* label;
    QVBaseAttribute* out;
    QVBaseAttribute* in;
};

// A working folder of its own with "data" in it, a controller cleaned before
// and after, and no key table: every test starts as a fresh process would.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller->registerClass(PortTestModel::kClassName, [] { return PortTestModel::make(); });
        resetController();
    }
    void TearDown() override { resetController(); }

    void resetController() {
        controller->closeArchive();
        controller->setArchiveMode(false);
        controller->clean();
        installKeyTable({});
    }

    static std::string password() { return QVArchivePassword::scrambled(); }

    // Writes the game as the player finds it, then forgets what writing left
    // behind (registered models, the key table).
    void writeFolder(const QVGameDataWriter& writer) {
        writer.writeFolder("data");
        resetController();
    }
    void writeArchive(const QVGameDataWriter& writer,
                      QVGameDataWriter::MethodChooser methodFor = [](const std::string&) {
                          return QVEntryMethod::Aes256;
                      }) {
        writer.writeArchive("data/data.pkg", methodFor);
        resetController();
        controller->setArchiveMode(true);
    }

    bool step() { return controller->archiveMode() ? controller->loadNextFromArchive(password()) : controller->loadNextFromFiles(); }

    // The start-up reads, the delegate's cleaning, then steps until the load
    // ends; the progress after each step. Never more steps than a bound.
    std::vector<int> loadWhole() {
        controller->openDataArchive("data/data.pkg", password());
        controller->clean();
        return stepToEnd();
    }
    std::vector<int> stepToEnd() {
        std::vector<int> progress;
        for (int steps = 0; steps < 100000; ++steps) {
            const bool done = step();
            progress.push_back(controller->loadingProgress());
            if (done) break;
        }
        return progress;
    }

    TempDirectory folder{TempDirectory::Options{true, false}};
    QVModelController* controller = QVModelController::shared();
};
