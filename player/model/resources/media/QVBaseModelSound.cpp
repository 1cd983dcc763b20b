/*
 * Maps a sound model's id to its mp3 file path; the model has no attributes.
 */
#include "model/resources/media/QVBaseModelSound.h"

#include "model/QVModelController.h"
#include "model/resources/media/QVMediaPath.h"

QVBaseModelSound::QVBaseModelSound(const std::string& name) : QVModel(name) {}

QVBaseModelSound::QVBaseModelSound(const QVBaseModelSound& source) : QVModel(source) {}

std::string QVBaseModelSound::soundPath() const {
    // For id 5: the data folder joined with "/sounds/QVModelSound_ID", 5 and "mp3".
    return QVMediaPath::fileName(QVMediaPath::dataFolder(), "/sounds/QVModelSound_ID", id(), "mp3");
}
