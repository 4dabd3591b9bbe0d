#pragma once
// A read-only view of a std::vector<RefPtr<T>> that hands out plain T*: the
// owner keeps the references in its types, callers walk the elements as
// before without touching a reference count. The view is only valid while
// the vector is unchanged; code that may change it while walking copies the
// pointers first.

#include <compare>
#include <cstddef>
#include <iterator>
#include <vector>

#include "engine/base/Ref.h"

namespace cf {

template <class T>
class RefVectorView {
 public:
  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = T*;

    iterator() = default;
    explicit iterator(const RefPtr<T>* at) : at_(at) {}
    T* operator*() const { return at_->get(); }
    T* operator[](difference_type n) const { return at_[n].get(); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) { return iterator(at_++); }
    iterator& operator--() {
      --at_;
      return *this;
    }
    iterator operator--(int) { return iterator(at_--); }
    iterator& operator+=(difference_type n) {
      at_ += n;
      return *this;
    }
    iterator& operator-=(difference_type n) {
      at_ -= n;
      return *this;
    }
    friend iterator operator+(iterator i, difference_type n) { return i += n; }
    friend iterator operator+(difference_type n, iterator i) { return i += n; }
    friend iterator operator-(iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(iterator a, iterator b) { return a.at_ - b.at_; }
    friend auto operator<=>(iterator a, iterator b) = default;

   private:
    const RefPtr<T>* at_ = nullptr;
  };
  using const_iterator = iterator;
  using value_type = T*;
  using size_type = std::size_t;

  explicit RefVectorView(const std::vector<RefPtr<T>>& items) : items_(&items) {}

  iterator begin() const { return iterator(items_->data()); }
  iterator end() const { return iterator(items_->data() + items_->size()); }
  std::size_t size() const { return items_->size(); }
  bool empty() const { return items_->empty(); }
  T* operator[](std::size_t i) const { return (*items_)[i].get(); }
  T* front() const { return items_->front().get(); }
  T* back() const { return items_->back().get(); }
  // A copy of the pointers, for walks that may change the vector.
  std::vector<T*> toVector() const { return std::vector<T*>(begin(), end()); }

 private:
  const std::vector<RefPtr<T>>* items_;
};

}  // namespace cf
