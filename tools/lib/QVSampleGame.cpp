#include "QVSampleGame.h"

#include "QVGameDataWriter.h"
#include "QVStartupScripts.h"
#include "model/QVAttributeString.h"
#include "model/QVModel.h"
#include "model/QVModelController.h"

namespace {

void setText(QVModel& model, const std::string& attributeName, const std::string& text) {
    if (QVAttributeString* attribute = model.attributeAsString(attributeName)) attribute->setValue(text, true);
}

std::shared_ptr<QVModel> create(const char* className) {
    std::shared_ptr<QVModel> model = QVModelController::shared()->createModel(className);
    if (!model) throw std::logic_error(std::string("No model class ") + className);
    return model;
}

}  // namespace

std::vector<std::shared_ptr<QVModel>> QVSampleGame::models() {
    std::shared_ptr<QVModel> settings = create("QVModelGeneralSettings");
    setText(*settings, "Application Name", "QV Sample");
    setText(*settings, "User ID", "qv-sample-game");

    std::shared_ptr<QVModel> start = create("QVModelScreenStart");
    start->setName("Start");
    return {settings, start};
}

void QVSampleGame::write(const std::filesystem::path& gameFolder) {
    QVGameDataWriter writer;
    for (const auto& model : models()) writer.add(model);
    writer.writeArchive(gameFolder / "data" / "data.pkg", [](const std::string&) { return QVEntryMethod::Aes256; });
    QVStartupScripts::write(gameFolder);
}
