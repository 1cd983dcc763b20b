/*
 * Checks the game data writer: its key list, the keys file, the list of attributes and connections
 * entries, per-entry archive methods, and a round trip through the loader from loose files and
 * from an archive. ModelPicture records what a load must restore for each model, and pictureOf
 * builds it. The fixture compares maps of pictures keyed by model id, taken before writing and
 * after loading. smallGame builds the game every test writes; the inherited fixture supplies the
 * controller and the write, load and reset helpers used here.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "model/LoadingTestSupport.h"
#include "model/QVModelGeneralSettings.h"

namespace {

std::shared_ptr<QVModel> create(const char* className) {
    return QVModelController::shared()->createModel(className);
}

// What a model must look like after a load: its class, name, label, children
// and the ports its outputs lead to.
struct ModelPicture {
    std::string className;
    std::string name;
    std::string label;
    std::vector<std::uint32_t> children;
    // Each link is the peer model's id paired with "attribute>peer attribute", so a link to the
    // wrong port or the wrong model changes the picture.
    std::vector<std::pair<std::uint32_t, std::string>> links;

    bool operator==(const ModelPicture&) const = default;
};

ModelPicture pictureOf(const QVModel& model) {
    // The label stays empty for a model without a string Label attribute.
    ModelPicture picture{model.className(), model.name(), "", {}, {}};
    if (const QVAttributeString* label = model.attributeAsString("Label")) picture.label = label->value();
    for (const auto& child : model.children()) picture.children.push_back(child->id());
    // Links are gathered in attribute order and then peer order, so picture equality also checks
    // that order.
    for (const QVBaseAttribute* attribute : model.attributes())
        for (const QVBaseAttribute* peer : attribute->connectedAttributes())
            picture.links.emplace_back(peer->owner()->id(), attribute->name() + ">" + peer->name());
    return picture;
}

class GameDataWriter : public GameDataTest {
protected:
    // A small game: general settings, a start screen with two labels, and port
    // models of two files whose outputs lead to each other's inputs.
    QVGameDataWriter smallGame() {
        QVGameDataWriter writer(2);
        writer.add(create("QVModelGeneralSettings"));
        auto start = create("QVModelScreenStart");
        start->setName("Start");
        for (const char* name : {"Title", "Hint"}) {
            auto label = create("QVModelObjectLabel");
            label->setName(name);
            start->appendChild(label);
        }
        std::vector<std::shared_ptr<PortTestModel>> ports;
        // Five port models: 0 leads to 1 and 4, and 3 leads back to 0. Port 3 is nested under 2,
        // which sits under the start screen, so the links cross nesting levels.
        for (int i = 0; i < 5; ++i) {
            ports.push_back(PortTestModel::make("port " + std::to_string(i)));
            ports.back()->label->setValue("label " + std::to_string(i), true);
        }
        ports[0]->out->connect(ports[1]->in, true);
        ports[0]->out->connect(ports[4]->in, true);
        ports[3]->out->connect(ports[0]->in, true);
        ports[2]->appendChild(ports[3]);
        start->appendChild(ports[2]);
        writer.add(start);
        // Ports 2 and 3 are added here as well as being children of the start screen.
        for (const auto& port : ports) writer.add(port);
        return writer;
    }

    // Keyed by id, so a map comparison matches models by identity rather than by list position.
    static std::map<std::uint32_t, ModelPicture> pictures(const std::vector<std::shared_ptr<QVModel>>& models) {
        std::map<std::uint32_t, ModelPicture> all;
        for (const auto& model : models) all.emplace(model->id(), pictureOf(*model));
        return all;
    }

    // The registered models under the ids of the expected ones; none may be missing or extra.
    std::map<std::uint32_t, ModelPicture> loadedPictures(const std::map<std::uint32_t, ModelPicture>& expected) const {
        std::vector<std::shared_ptr<QVModel>> models;
        for (const auto& entry : expected)
            if (auto model = controller->getModelById(entry.first)) models.push_back(model);
        EXPECT_EQ(controller->modelCount(), expected.size());
        return pictures(models);
    }
};

}  // namespace

// Positions 10, 33, 42 and 50 of the key list hold fixed names. The attribute and structure names
// the small game uses must each appear exactly once.
TEST_F(GameDataWriter, KeyLinesHoldTheFixedNamesOnTheirLinesAndEveryNameOnce) {
    QVGameDataWriter writer = smallGame();
    const std::vector<std::string> lines = writer.keyLines();
    ASSERT_GT(lines.size(), 50u);
    EXPECT_EQ(lines[10], "value");
    EXPECT_EQ(lines[33], "Class Name");
    EXPECT_EQ(lines[42], "id");
    EXPECT_EQ(lines[50], "User ID");
    for (const char* name : {"Name", "Label", "Out", "In", "children", "connectedModels"})
        EXPECT_EQ(std::count(lines.begin(), lines.end(), name), 1) << name;
}

TEST_F(GameDataWriter, KeysFileReadsBackWithTheGamesUserId) {
    const std::vector<std::string> lines{"id", "value", "Position"};
    // Encoded with the user id; reading back with the same id gives each line its index from 0.
    const std::vector<std::uint8_t> bytes = QVGameDataWriter::keysFile(lines, "a user");
    const QVKeyTable table = readKeyTable(reinterpret_cast<const char*>(bytes.data()), bytes.size(), "a user");
    EXPECT_EQ(table, (QVKeyTable{{"id", 0}, {"value", 1}, {"Position", 2}}));
    // The encoded bytes must differ from the plain newline-joined lines.
    EXPECT_NE(std::string(bytes.begin(), bytes.end()), "id\nvalue\nPosition");
}

// Keys.pack comes first, then attributes files, then connections files. Only the start screen and
// the port models get connections files, numbered 0 and 1 with no gap; the general settings and
// the labels get none.
TEST_F(GameDataWriter, ConnectionsFilesHoldOnlyModelsWithLinksNumberedWithoutGaps) {
    std::vector<std::string> names;
    for (const auto& entry : smallGame().entries()) names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Keys.pack", "QVModelGeneralSettings.0.attributes.pack", "QVModelScreenStart.0.attributes.pack",
                         "QVModelObjectLabel.0.attributes.pack", "PortTestModel.0.attributes.pack",
                         "PortTestModel.1.attributes.pack", "PortTestModel.2.attributes.pack",
                         "QVModelScreenStart.0.connections.pack", "PortTestModel.0.connections.pack",
                         "PortTestModel.1.connections.pack"}));
}

TEST_F(GameDataWriter, EveryEntryTakesTheMethodChosenForIt) {
    // The chooser is called with each entry's name.
    smallGame().writeArchive("data/data.pkg", [](const std::string& name) {
        if (name == "Keys.pack") return QVEntryMethod::Stored;
        // The connections test runs before the PortTestModel prefix test, so
        // PortTestModel.0.connections.pack gets traditional encryption rather than AES.
        if (name.find(".connections.") != std::string::npos) return QVEntryMethod::Traditional;
        return name.find("PortTestModel") == 0 ? QVEntryMethod::Aes256 : QVEntryMethod::Deflated;
    });
    zip_t* archive = zip_open("data/data.pkg", ZIP_RDONLY, nullptr);
    ASSERT_NE(archive, nullptr);
    std::map<std::string, std::pair<int, int>> methods;  // compression, encryption
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, i, 0, &stat);
        methods[stat.name] = {stat.comp_method, stat.encryption_method};
    }
    zip_close(archive);
    // Keys.pack is checked for both codes; the other entries are checked for encryption only.
    EXPECT_EQ(methods["Keys.pack"], std::make_pair(ZIP_CM_STORE, int(ZIP_EM_NONE)));
    EXPECT_EQ(methods["QVModelObjectLabel.0.attributes.pack"].second, ZIP_EM_NONE);
    EXPECT_EQ(methods["PortTestModel.1.attributes.pack"].second, ZIP_EM_AES_256);
    EXPECT_EQ(methods["PortTestModel.0.connections.pack"].second, ZIP_EM_TRAD_PKWARE);
}

TEST_F(GameDataWriter, AWholeGameLoadsBackWithEveryModelAndLink) {
    // One pass writes loose files and one writes an archive.
    for (bool archive : {false, true}) {
        SCOPED_TRACE(archive ? "archive" : "loose files");
        QVGameDataWriter writer = smallGame();
        std::vector<std::shared_ptr<QVModel>> written = writer.models();
        if (archive)
            writeArchive(writer, [](const std::string& name) {
                return name == "Keys.pack" ? QVEntryMethod::Aes256 : QVEntryMethod::Deflated;
            });
        else
            writeFolder(writer);
        const auto expected = pictures(written);
        // Drops this test's references to the written models; only their pictures are kept for the
        // comparison after loading.
        written.clear();

        loadWhole();
        EXPECT_FALSE(controller->loadFailed()) << controller->errorText();
        EXPECT_EQ(loadedPictures(expected), expected);
        // A finished whole load reports 100 percent progress.
        EXPECT_EQ(controller->loadingProgress(), 100);

        // Clears the controller and the relative data folder so the second pass starts empty.
        resetController();
        std::filesystem::remove_all("data");
    }
}
