#pragma once
// Reads the common short decimals of documents ("40", "-0.529412") without
// the general float parser. A decimal of at most 7 digits is an exact float
// (below 2^24) over an exact power of ten, and one IEEE division rounds that
// quotient correctly: the result is the float that from_chars or strtof gives
// for the same text. Anything longer or otherwise shaped is left to them.
// readDecimal and decimalPrefix apply the documents' number rule on top.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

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

// Parses an unsigned decimal, digits[.digits][e[sign]digits] or .digits[...],
// at the start of [p, end): no sign, no spaces, no hexadecimal, no "inf" or
// "nan" (strtof would take all of those). An exponent without digits is not
// part of the number. Overflow saturates to infinity; underflow reads as 0.
// On success sets `out` and `next` and returns true.
template <class T>
bool readDecimal(const char* p, const char* end, T& out, const char*& next) {
  const char* q = p;
  auto digits = [&q, end] {
    const char* start = q;
    while (q != end && *q >= '0' && *q <= '9') ++q;
    return q != start;
  };
  bool mantissa = digits();
  if (q != end && *q == '.') {
    ++q;
    mantissa = digits() || mantissa;
  }
  if (!mantissa) return false;
  if (q != end && (*q == 'e' || *q == 'E')) {
    const char* mark = q++;
    if (q != end && (*q == '+' || *q == '-')) ++q;
    if (!digits()) q = mark;
  }
  if constexpr (std::is_same_v<T, float>) {
    const char* shortNext = nullptr;
    if (float v = 0; readShortDecimal(p, q, v, shortNext) && shortNext == q) {
      out = v;
      next = q;
      return true;
    }
  }
  T v = 0;
  auto [ptr, ec] = std::from_chars(p, q, v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Any non-zero digit before the exponent and a large result: overflow.
    bool nonZero = false;
    for (const char* d = p; d < q && *d != 'e' && *d != 'E'; ++d) nonZero |= *d >= '1' && *d <= '9';
    v = nonZero && std::fabs(std::strtod(std::string(p, q).c_str(), nullptr)) >= 1
            ? std::numeric_limits<T>::infinity()
            : T(0);
  } else if (ec != std::errc() || ptr != q) {
    return false;
  }
  out = v;
  next = q;
  return true;
}

// The leading decimal prefix of a document number text: optional spaces, an
// optional sign, then a decimal as readDecimal takes it; 0 when there is none
// ("12.5px" reads 12.5, "0x1A" reads 0, "inf" and "nan" read 0).
template <class T = float>
T decimalPrefix(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end &&
         (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
    ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  T v = 0;
  const char* next = nullptr;
  if (!readDecimal(p, end, v, next)) return T(0);
  return negative ? -v : v;
}

// The leading decimal prefix as a float (see decimalPrefix).
inline float floatPrefix(std::string_view text) {
  return decimalPrefix<float>(text);
}

}  // namespace cf
