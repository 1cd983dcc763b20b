#pragma once

// The touch and mouse state of the 2D screens that scripts read. One
// instance, created on first use; the application's launch replaces it.
class QVInputHandler {
public:
    static QVInputHandler* getInstance();
    // Deletes the instance, so that the next getInstance builds a fresh one.
    static void destroyInstance();

private:
    QVInputHandler() = default;
};
