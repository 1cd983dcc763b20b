#include "screens/QVInputHandler.h"

namespace {

QVInputHandler*& instance() {
    static QVInputHandler* handler = nullptr;
    return handler;
}

}  // namespace

QVInputHandler* QVInputHandler::getInstance() {
    if (!instance()) instance() = new QVInputHandler();
    return instance();
}

void QVInputHandler::destroyInstance() {
    delete instance();
    instance() = nullptr;
}
