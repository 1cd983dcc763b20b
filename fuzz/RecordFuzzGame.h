#pragma once

#include "QVGameDataWriter.h"
#include "model/QVModel.h"
#include "model/QVModelClassTable.h"
#include "model/QVModelController.h"

// The game whose key table the record fuzzer reads with and whose record files
// are its seeds: one model of every class, the start screen with children.
// Built the same way in both programs, so the ids and the key table agree.
inline QVGameDataWriter recordFuzzGame() {
    QVModelController* controller = QVModelController::shared();
    QVGameDataWriter writer;
    std::shared_ptr<QVModel> start = controller->createModel("QVModelScreenStart");
    for (const QVModelClassRow& row : modelClassTable()) {
        std::shared_ptr<QVModel> model = controller->createModel(row.className);
        if (model != start && std::string(row.className) == "QVModelObjectLabel") start->appendChild(model, true);
        writer.add(model);
    }
    writer.add(start);
    return writer;
}
