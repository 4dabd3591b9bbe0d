#pragma once
// Reads the common short decimals of documents ("40", "-0.529412") without
// the general float parser. A decimal of at most 7 digits is an exact float
// (below 2^24) over an exact power of ten, and one IEEE division rounds that
// quotient correctly: the result is the float that from_chars or strtof gives
// for the same text. Anything longer or otherwise shaped is left to them.
#include <cstddef>
#include <cstdlib>
#include <string>

namespace cf {

// Parses [-]digits[.digits] at the start of [p, end). On success sets `out`
// and `next` (just past the number) and returns true; returns false when the
// text is not of that short form, leaving the general parser to decide.
inline bool readShortDecimal(const char* p, const char* end, float& out, const char*& next) {
  static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
  const char* q = p;
  bool negative = q != end && *q == '-';
  if (negative) ++q;
  unsigned long mantissa = 0;
  int digits = 0, fraction = 0;
  const char* intStart = q;
  for (; q != end && *q >= '0' && *q <= '9'; ++q, ++digits)
    mantissa = mantissa * 10 + unsigned(*q - '0');
  if (q == intStart) return false;
  if (q != end && *q == '.') {
    ++q;
    const char* fracStart = q;
    for (; q != end && *q >= '0' && *q <= '9'; ++q, ++digits, ++fraction)
      mantissa = mantissa * 10 + unsigned(*q - '0');
    if (q == fracStart) return false;
  }
  if (digits > 7) return false;
  // An exponent or a hexadecimal form continues the number: not ours.
  if (q != end && (*q == 'e' || *q == 'E' || *q == 'x' || *q == 'X' || *q == 'p' || *q == 'P'))
    return false;
  float v = float(mantissa) / kPowers[fraction];
  out = negative ? -v : v;
  next = q;
  return true;
}

// strtof(text, nullptr), the leading numeric prefix or 0, taking the short
// path when the text starts with a short decimal.
inline float floatPrefix(const std::string& text) {
  float v = 0;
  const char* next = nullptr;
  if (readShortDecimal(text.data(), text.data() + text.size(), v, next)) return v;
  return std::strtof(text.c_str(), nullptr);
}

}  // namespace cf
