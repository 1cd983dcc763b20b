#include "components/QVComponentFactory.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/resources/QVModelComponent.h"

namespace {

struct Row {
    QVTypeId modelType;
    QVComponentFactory::Maker maker;
};

// The component kinds join this table as they are built.
std::vector<Row>& rows() {
    static std::vector<Row> table;
    return table;
}

}  // namespace

QVComponent* QVComponentFactory::make(const QVModelComponent& model) {
    for (const Row& row : rows())
        if (row.modelType == model.typeId()) return row.maker();
    return nullptr;
}

void QVComponentFactory::addKind(QVTypeId modelType, Maker maker) { rows().push_back({modelType, std::move(maker)}); }

void QVComponentFactory::removeKind(QVTypeId modelType) {
    std::erase_if(rows(), [modelType](const Row& row) { return row.modelType == modelType; });
}
