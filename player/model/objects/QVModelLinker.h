#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/QVModelIdentity.h"
#include "model/objects/QVBaseModelLinker.h"

class QVModel;

// A joint between two placed objects of a 2D world.
class QVModelLinker : public QVModelIdentity<QVModelLinker, QVBaseModelLinker> {
public:
    static constexpr const char* kClassName = "QVModelLinker";
    static constexpr const char* kDefaultName = "";

    explicit QVModelLinker(const std::string& name);
    QVModelLinker(const QVModelLinker& source);

    // The linkers that refer to the object, each once. Recursive, also those of every
    // object that linkers join to it directly or through other objects; cycles end
    // the search. In the order they are found.
    static std::vector<std::shared_ptr<QVModelLinker>> getLinkersOf(const std::shared_ptr<QVModel>& object,
                                                                    bool recursive);
};
