#pragma once

#include <memory>
#include <vector>

namespace engine {

class Ref;

// Holds one reference per `autorelease` call and gives them all up on `clear`.
class AutoreleasePool {
public:
    AutoreleasePool() = default;
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
    ~AutoreleasePool();

    void addObject(Ref* object);
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

    // Releases every held reference in the order they were added. Objects
    // autoreleased while clearing stay for the next clear.
    void clear();

private:
    std::vector<Ref*> objects_;
};

// The process-wide pool; the director clears it once per frame.
class PoolManager {
public:
    static PoolManager* getInstance();
    static void destroyInstance();

    AutoreleasePool* getCurrentPool() { return &pool_; }

private:
    AutoreleasePool pool_;
};

}  // namespace engine
