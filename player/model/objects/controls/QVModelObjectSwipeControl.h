/*
 * Swipe control kind: a plain QVModelObject that QVModelIdentity gives its class name and an empty
 * default name, with no members.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObject.h"

class QVModelObjectSwipeControl : public QVModelIdentity<QVModelObjectSwipeControl, QVModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObjectSwipeControl";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectSwipeControl(const std::string& name);
    QVModelObjectSwipeControl(const QVModelObjectSwipeControl& source);
};
