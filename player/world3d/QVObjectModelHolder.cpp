/*
 * Creates a holder on the heap for a model and returns it autoreleased.
 */
#include "world3d/QVObjectModelHolder.h"

#include "model/QVModel.h"

QVObjectModelHolder* QVObjectModelHolder::create(std::shared_ptr<QVModel> model) {
    auto* holder = new QVObjectModelHolder(std::move(model));
    holder->autorelease();
    return holder;
}
