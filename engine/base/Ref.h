#pragma once
// Intrusive reference counting. An object starts with one reference owned by
// its creator; autorelease() hands that reference to the frame's pool, which
// drops it when the frame ends, so "created autoreleased, kept by its parent"
// leaves the parent as the only owner.

#include <cstddef>
#include <utility>
#include <vector>

namespace cf {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain() { ++referenceCount_; }
  // Drops one reference; deletes the object at zero.
  void release() {
    if (referenceCount_ > 1 && liveMark_ == kLiveMark) [[likely]]
      --referenceCount_;
    else
      releaseLast();
  }
  // Hands the caller's reference to the current autorelease pool.
  Ref* autorelease();
  unsigned getReferenceCount() const { return referenceCount_; }
  // True when the caller holds the one reference of a live object: it may
  // end the object itself, as the last release() would.
  bool soleReference() const { return referenceCount_ == 1 && liveMark_ == kLiveMark; }

 protected:
  Ref() = default;

 private:
  // The last reference, or one too many.
  void releaseLast();

  // Set while the object lives. The destructor clears it, and the heap writes
  // its own words over a freed block, so a release() of an object already
  // deleted finds something else here in every build (unless a new object
  // has taken the very same block since).
  static constexpr unsigned kLiveMark = 0x4c697665;
  unsigned referenceCount_ = 1;
  unsigned liveMark_ = kLiveMark;
};

// Holds references handed over by autorelease() until clear(); the director
// clears it once per frame, after the frame is drawn.
class AutoreleasePool {
 public:
  static AutoreleasePool* getInstance();
  void addObject(Ref* object);
  bool contains(const Ref* object) const;
  // Releases every object once; objects autoreleased while clearing go to the
  // next round.
  void clear();
  std::size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

// RAII handle that owns one reference. adopt() takes over an existing
// reference without retaining (for objects fresh from `new`).
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* p) : p_(p) {
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
  ~RefPtr() { reset(); }

  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  static RefPtr adopt(T* p) {
    RefPtr r;
    r.p_ = p;
    return r;
  }
  void reset() {
    if (p_) std::exchange(p_, nullptr)->release();
  }
  // Hands this handle's reference to the autorelease pool and returns the
  // object, leaving the handle empty: the last step of every static create().
  T* autorelease() {
    T* p = std::exchange(p_, nullptr);
    if (p) p->autorelease();
    return p;
  }
  // Gives up the handle's reference to the caller, leaving the handle empty.
  T* take() { return std::exchange(p_, nullptr); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const RefPtr& o) const { return p_ == o.p_; }
  bool operator==(const T* o) const { return p_ == o; }

 private:
  T* p_ = nullptr;
};

// Builds a T with `new`, runs its init(args...) and returns it autoreleased,
// or deletes it and returns nullptr when init fails. This is the pattern of
// every static create() in the engine.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
  RefPtr<T> obj = RefPtr<T>::adopt(new T());
  if (!obj->init(std::forward<Args>(args)...)) return nullptr;
  return obj.autorelease();
}

}  // namespace cf
