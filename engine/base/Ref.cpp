#include "engine/base/Ref.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/base/FatalError.h"

namespace cf {

Ref::~Ref() {
  // Volatile: a store into an object that is ending is otherwise dropped.
  *static_cast<volatile unsigned*>(&liveMark_) = 0;
}

void Ref::releaseLast() {
  // Checked before anything else of the object is read: its type is gone.
  if (liveMark_ != kLiveMark) [[unlikely]]
    fatalError("release() of an object already deleted");
  // Zero references left means the object is already being deleted: one more
  // release would delete it twice.
  if (referenceCount_ == 0) [[unlikely]]
    fatalError(std::string("release() of an object with no reference left (") +
               typeid(*this).name() + ")");
  if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance()->addObject(this);
  return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
  static AutoreleasePool pool;
  return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
  objects_.push_back(object);
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

void AutoreleasePool::clear() {
  std::vector<Ref*> pending;
  pending.swap(objects_);
  for (Ref* obj : pending) obj->release();
}

}  // namespace cf
