#pragma once
// Typed value maps and vectors: values that keep their property-list type
// (string, float, double, integer, boolean, map, vector).

#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace cf {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

class Value {
 public:
  enum class Type { NONE, INTEGER, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP };

  Value() = default;
  Value(int v) : data_(v) {}
  Value(float v) : data_(v) {}
  Value(double v) : data_(v) {}
  Value(bool v) : data_(v) {}
  Value(const char* v) : data_(std::string(v ? v : "")) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(ValueVector v);
  Value(ValueMap v);

  Type getType() const;
  bool isNull() const { return getType() == Type::NONE; }

  // Conversions follow the usual rules: numbers from strings by their leading
  // prefix, booleans from "true"/"yes"/non-zero; containers convert to
  // nothing (0, false, "").
  int asInt() const;
  float asFloat() const;
  double asDouble() const;
  bool asBool() const;
  std::string asString() const;
  // The contained vector or map; an empty static one for other types.
  const ValueVector& asValueVector() const;
  const ValueMap& asValueMap() const;
  // Mutable access: a Value of another type becomes an empty vector / map
  // first, so a fresh Value can be filled in place.
  ValueVector& asValueVector();
  ValueMap& asValueMap();

  bool operator==(const Value& o) const;
  static const Value Null;

 private:
  // Containers live on the heap so that Value can hold itself; copies are
  // deep (value semantics).
  std::variant<std::monostate, int, float, double, bool, std::string, std::shared_ptr<ValueVector>,
               std::shared_ptr<ValueMap>>
      data_;

 public:
  Value(const Value& o);
  // Moves are defined out of line: inlined variant moves make GCC 12 warn
  // (-Wmaybe-uninitialized, a false positive) in every caller at -O2.
  Value(Value&& o) noexcept;
  Value& operator=(const Value& o);
  Value& operator=(Value&& o) noexcept;
  ~Value() = default;
};

}  // namespace cf
