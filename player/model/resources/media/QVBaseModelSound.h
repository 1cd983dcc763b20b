#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half of the sound model: no attributes; the model id names the file.
class QVBaseModelSound : public QVModel {
public:
    explicit QVBaseModelSound(const std::string& name);
    QVBaseModelSound(const QVBaseModelSound& source);

    // data folder + "/sounds/QVModelSound_ID" + id + ".mp3"
    virtual std::string soundPath() const;
};
