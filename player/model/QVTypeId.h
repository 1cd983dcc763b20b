#pragma once

#include <cstdint>

// Identity of a class within one run: equal for every object of the class,
// distinct between classes, never stored anywhere.
using QVTypeId = std::uint32_t;

// Hands out the next unused type id; thread safe.
QVTypeId qvNextTypeId();

// The type id of T, taken on first use (function-local static, so a first use
// from two threads at once is safe) and kept for the run. T may be incomplete,
// which lets code compare against a class it only declares.
// Every class with an identity of its own answers its staticTypeId with this:
//     static QVTypeId staticTypeId() { return qvTypeIdOf<QVModelSprite>(); }
template <class T>
QVTypeId qvTypeIdOf() {
    static const QVTypeId id = qvNextTypeId();
    return id;
}
