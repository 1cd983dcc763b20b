#pragma once

namespace engine {

// Intrusive reference count shared by every engine object. An object starts
// with one reference owned by its creator; `autorelease` hands that reference
// to the current pool, which gives it up at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++referenceCount_; }
    // Deletes the object when the last reference goes. Releasing more often
    // than retained (plus the creator's one reference) is a programming error.
    void release() {
        if (referenceCount_ > 1) --referenceCount_;
        else releaseLast();
    }
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    // The last release, or one too many: out of line, since it is rare and long.
    void releaseLast();

    unsigned int referenceCount_ = 1;
};

// Retains the new value before releasing the old one, so assigning an object to
// itself is safe.
template <class T>
void setRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace engine
