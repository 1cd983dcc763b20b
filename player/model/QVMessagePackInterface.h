#pragma once

class QVMessagePackMap;

// The record operations of every model, attribute and animation curve, in the
// order the loader and the tools use them.
class QVMessagePackInterface {
public:
    virtual ~QVMessagePackInterface() = default;

    // Adds every key name that pack and packConnections can write (registerKeyName).
    virtual void registerKeys() const = 0;
    // Writes the values into a map that carries a zone.
    virtual void pack(QVMessagePackMap& map) const = 0;
    // Reads the values back.
    virtual void unpack(const QVMessagePackMap& map) = 0;
    // Writes the links: children and port connections.
    virtual void packConnections(QVMessagePackMap& map) const = 0;
    // Reads the links; the models they name must exist already.
    virtual void unpackConnections(const QVMessagePackMap& map) = 0;
};
