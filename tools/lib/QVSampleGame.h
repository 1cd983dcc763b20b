#pragma once

#include <filesystem>
#include <memory>
#include <vector>

class QVModel;

// The bundled sample game, built in code: the smallest data the player starts
// with, general settings and a start screen.
class QVSampleGame {
public:
    // The sample's models, made through the class factory (not registered).
    static std::vector<std::shared_ptr<QVModel>> models();

    // Writes the sample's data as "<gameFolder>/data/data.pkg", with the build's
    // archive password, and its start-up scripts under "<gameFolder>/scripts/".
    static void write(const std::filesystem::path& gameFolder);
};
