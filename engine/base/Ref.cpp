#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace cf {

Ref::~Ref() = default;

void Ref::release() {
  assert(referenceCount_ > 0);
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
