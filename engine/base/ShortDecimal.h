#pragma once
// The number rule of documents: readDecimal takes one unsigned decimal,
// decimalPrefix the leading decimal prefix of a text. Short decimals, the
// usual case, are read without the general float parser.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace cf {

namespace decimal_detail {

// Exact powers of ten as floats: 5^10 is below 2^24, so up to 1e10 each is
// representable without rounding.
inline constexpr float kExactPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                         1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
// Integers up to 2^24 are exact floats.
inline constexpr std::uint64_t kExactMantissa = std::uint64_t(1) << 24;
// More digits than this could overflow the 64-bit mantissa.
inline constexpr int kMaxCountedDigits = 19;

// The general parse of a number already delimited as [p, q).
template <class T>
bool readGeneral(const char* p, const char* q, T& out) {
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
  return true;
}

}  // namespace decimal_detail

// Parses an unsigned decimal, digits[.digits][e[sign]digits] or .digits[...],
// at the start of [p, end): no sign, no spaces, no hexadecimal, no "inf" or
// "nan" (strtof would take all of those). An exponent without digits is not
// part of the number. Overflow saturates to infinity; underflow reads as 0.
// On success sets `out` and `next` and returns true.
//
// The text is walked once. The common short decimals of documents ("40",
// "-0.529412") as floats need no general parser: a mantissa below 2^24 over
// an exact power of ten is one correctly rounded IEEE division, the very
// float from_chars gives for the same text. Anything longer, with an
// exponent, or of another type is left to from_chars.
template <class T>
bool readDecimal(const char* p, const char* end, T& out, const char*& next) {
  const char* q = p;
  std::uint64_t mantissa = 0;
  int digits = 0, fraction = 0;
  for (; q != end && unsigned(*q - '0') < 10; ++q, ++digits)
    if (digits < decimal_detail::kMaxCountedDigits) mantissa = mantissa * 10 + unsigned(*q - '0');
  if (q != end && *q == '.') {
    ++q;
    for (; q != end && unsigned(*q - '0') < 10; ++q, ++digits, ++fraction)
      if (digits < decimal_detail::kMaxCountedDigits) mantissa = mantissa * 10 + unsigned(*q - '0');
  }
  if (digits == 0) return false;
  bool exponent = false;
  if (q != end && (*q == 'e' || *q == 'E')) {
    const char* e = q + 1;
    if (e != end && (*e == '+' || *e == '-')) ++e;
    if (e != end && unsigned(*e - '0') < 10) {
      exponent = true;
      for (q = e; q != end && unsigned(*q - '0') < 10;) ++q;
    }
  }
  if constexpr (std::is_same_v<T, float>) {
    if (!exponent && digits <= decimal_detail::kMaxCountedDigits &&
        mantissa <= decimal_detail::kExactMantissa &&
        fraction < int(std::size(decimal_detail::kExactPowers))) {
      out = float(mantissa) / decimal_detail::kExactPowers[fraction];
      next = q;
      return true;
    }
  }
  if (!decimal_detail::readGeneral(p, q, out)) return false;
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
