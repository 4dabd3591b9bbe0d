#include "engine/base/Ref.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/base/FatalError.h"

namespace cf {

Ref::~Ref() = default;

void Ref::releaseLast() {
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
