/*
 * Converts, copies and compares a value kept in one variant, whose current alternative is the
 * value's type. The scalar conversions probe the alternatives in turn and end in a neutral result
 * for the types they do not handle. Vectors and maps sit behind shared pointers, but copying
 * clones them, so no two Values share a container and a change made through the mutable accessors
 * stays in the Value it was made on.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/base/ShortDecimal.h"

namespace cf {

namespace {
// The const accessors return these by reference for a value of another type, so they need static
// lifetime: a local empty container would leave the caller with a dangling reference.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
}  // namespace

const Value Value::Null;

Value::Value(ValueVector v) : data_(std::make_shared<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : data_(std::make_shared<ValueMap>(std::move(v))) {}

// data_ starts out as the empty alternative, and the assignment then does the copying, so the
// deep-copy rule is written only once.
Value::Value(const Value& o) {
  *this = o;
}

Value::Value(Value&& o) noexcept : data_(std::move(o.data_)) {}

Value& Value::operator=(Value&& o) noexcept {
  data_ = std::move(o.data_);
  return *this;
}

Value& Value::operator=(const Value& o) {
  // Without this check a container assigned to itself would be cloned for nothing.
  if (this == &o) return *this;
  // Deep copy: a copy never shares its containers with the original.
  if (auto* v = std::get_if<std::shared_ptr<ValueVector>>(&o.data_))
    data_ = std::make_shared<ValueVector>(**v);
  else if (auto* m = std::get_if<std::shared_ptr<ValueMap>>(&o.data_))
    data_ = std::make_shared<ValueMap>(**m);
  else
    data_ = o.data_;
  return *this;
}

Value::Type Value::getType() const {
  // The case numbers are positions in the variant declared in Value.h, so reordering or inserting
  // an alternative there must be followed here. Index 0, the empty value, takes the default.
  switch (data_.index()) {
    case 1:
      return Type::INTEGER;
    case 2:
      return Type::FLOAT;
    case 3:
      return Type::DOUBLE;
    case 4:
      return Type::BOOLEAN;
    case 5:
      return Type::STRING;
    case 6:
      return Type::VECTOR;
    case 7:
      return Type::MAP;
    default:
      return Type::NONE;
  }
}

// Floats and doubles meet in one double and are cut toward zero: 3.9 gives 3, -3.9 gives -3, 1e12
// gives the largest int. Text is read as an integer only, so "12.7" gives 12 and "1e3" gives 1.
int Value::asInt() const {
  if (auto* i = std::get_if<int>(&data_)) return *i;
  if (auto* b = std::get_if<bool>(&data_)) return *b ? 1 : 0;
  double d = 0;
  if (auto* f = std::get_if<float>(&data_))
    d = *f;
  else if (auto* e = std::get_if<double>(&data_))
    d = *e;
  else if (auto* s = std::get_if<std::string>(&data_)) {
    // Leading integer prefix, clamped to the int range.
    long long l = std::strtoll(s->c_str(), nullptr, 10);
    // strtoll saturates at the long long limits, so even a text of thirty digits arrives here as a
    // huge value of the right sign and is clamped like the others.
    if (l > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (l < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(l);
  } else
    return 0;
  // NaN would pass both comparisons below, and converting it to int is undefined. Infinities read
  // as 0 too instead of being clamped.
  if (!std::isfinite(d)) return 0;
  if (d >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (d <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(d);
}

double Value::asDouble() const {
  if (auto* i = std::get_if<int>(&data_)) return *i;
  if (auto* f = std::get_if<float>(&data_)) return *f;
  if (auto* d = std::get_if<double>(&data_)) return *d;
  if (auto* b = std::get_if<bool>(&data_)) return *b ? 1.0 : 0.0;
  if (auto* s = std::get_if<std::string>(&data_)) return decimalPrefix<double>(*s);
  return 0.0;
}

// Text is parsed straight to float; going through asDouble() would round twice and could land on a
// neighbouring float.
float Value::asFloat() const {
  if (auto* f = std::get_if<float>(&data_)) return *f;
  if (auto* s = std::get_if<std::string>(&data_)) return floatPrefix(*s);
  return float(asDouble());
}

bool Value::asBool() const {
  if (auto* b = std::get_if<bool>(&data_)) return *b;
  if (auto* i = std::get_if<int>(&data_)) return *i != 0;
  if (auto* f = std::get_if<float>(&data_)) return *f != 0;
  if (auto* d = std::get_if<double>(&data_)) return *d != 0;
  if (auto* s = std::get_if<std::string>(&data_)) {
    // Words match exactly, case included: "True" falls through to the number test, has no leading
    // number and reads false, while "0.5" and "-1" read true.
    if (s->empty() || *s == "false" || *s == "0") return false;
    if (*s == "true" || *s == "yes") return true;
    // Other texts: true when they start with a non-zero number.
    return decimalPrefix<double>(*s) != 0.0;
  }
  return false;
}

std::string Value::asString() const {
  if (auto* s = std::get_if<std::string>(&data_)) return *s;
  if (auto* i = std::get_if<int>(&data_)) return std::to_string(*i);
  if (auto* b = std::get_if<bool>(&data_)) return *b ? "true" : "false";
  char buf[40];
  if (auto* f = std::get_if<float>(&data_)) {
    // Nine significant digits are enough for a float to parse back to the same value, and
    // seventeen for a double below. The price is visible digits: 0.1f becomes "0.100000001".
    std::snprintf(buf, sizeof buf, "%.9g", double(*f));
    return buf;
  }
  if (auto* d = std::get_if<double>(&data_)) {
    std::snprintf(buf, sizeof buf, "%.17g", *d);
    return buf;
  }
  return {};
}

const ValueVector& Value::asValueVector() const {
  auto* v = std::get_if<std::shared_ptr<ValueVector>>(&data_);
  return v ? **v : kEmptyVector;
}

const ValueMap& Value::asValueMap() const {
  auto* m = std::get_if<std::shared_ptr<ValueMap>>(&data_);
  return m ? **m : kEmptyMap;
}

ValueVector& Value::asValueVector() {
  // Mutable access turns a non-vector into an empty vector, so callers can
  // fill a fresh Value in place.
  auto* v = std::get_if<std::shared_ptr<ValueVector>>(&data_);
  // The old content is dropped here. Overloads are chosen by the constness of the object, so
  // merely reading through a non-const Value of another type also converts it.
  if (!v) {
    data_ = std::make_shared<ValueVector>();
    v = std::get_if<std::shared_ptr<ValueVector>>(&data_);
  }
  return **v;
}

ValueMap& Value::asValueMap() {
  auto* m = std::get_if<std::shared_ptr<ValueMap>>(&data_);
  if (!m) {
    data_ = std::make_shared<ValueMap>();
    m = std::get_if<std::shared_ptr<ValueMap>>(&data_);
  }
  return **m;
}

// Types must match before contents count: integer 1 and float 1 are unequal.
bool Value::operator==(const Value& o) const {
  if (data_.index() != o.data_.index()) return false;
  if (auto* v = std::get_if<std::shared_ptr<ValueVector>>(&data_))
    return **v == **std::get_if<std::shared_ptr<ValueVector>>(&o.data_);
  if (auto* m = std::get_if<std::shared_ptr<ValueMap>>(&data_))
    return **m == **std::get_if<std::shared_ptr<ValueMap>>(&o.data_);
  // Only scalars, text and the empty value get here; for containers this comparison would test
  // pointer identity, not contents.
  return data_ == o.data_;
}

}  // namespace cf
