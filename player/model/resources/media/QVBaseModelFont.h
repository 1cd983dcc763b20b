#pragma once

#include <string>

#include "model/QVModel.h"

namespace engine {
class LabelBMFont;
}

// Generated half of the font model: no attributes; the model id names the
// bitmap-font file, which the engine's bitmap-font label reads.
class QVBaseModelFont : public QVModel {
public:
    explicit QVBaseModelFont(const std::string& name);
    QVBaseModelFont(const QVBaseModelFont& source);

    // data folder + "/fonts/QVModelFont_ID" + id + ".fnt"
    virtual std::string fontPath() const;

    // A new autoreleased bitmap-font label showing "0" in this font, left
    // aligned and anchored at its left edge, vertically centred; null when the
    // font file cannot be used.
    engine::LabelBMFont* createLabel() const;
};
