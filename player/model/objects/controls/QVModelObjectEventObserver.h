/*
 * Concrete event observer with the default name "Event Observer". QVModelIdentity layers it over
 * QVBaseModelObjectEventObserver, and it adds no members of its own.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/controls/QVBaseModelObjectEventObserver.h"

class QVModelObjectEventObserver : public QVModelIdentity<QVModelObjectEventObserver, QVBaseModelObjectEventObserver> {
public:
    static constexpr const char* kClassName = "QVModelObjectEventObserver";
    static constexpr const char* kDefaultName = "Event Observer";

    explicit QVModelObjectEventObserver(const std::string& name);
    QVModelObjectEventObserver(const QVModelObjectEventObserver& source);
};
