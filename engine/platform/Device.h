#pragma once
// Operating-system services: opening an address and the random source.

#include <cstdint>
#include <string>

namespace cf {

// Hands a web or mailto address to the system; false when that fails. The
// address is never put through a shell.
bool openURL(const std::string& url);
// Headless runs and tests open nothing: openURL then writes the address it
// would open as one log line and reports success.
void setOpenURLLogOnly(bool logOnly);
// The last address openURL was given ("" before the first); a test seam.
const std::string& lastOpenedURL();

// One process-wide deterministic generator. Seeded from the clock on first
// use unless setRandomSeed was called first (headless runs pin a seed).
void setRandomSeed(uint64_t seed);
// Uniform in [0, 1).
float randomUniform();
// Uniform over all 32-bit values (the arc4random role).
uint32_t randomUInt32();
// Uniform in [lo, hi], both inclusive; lo when hi < lo.
int randomInt(int lo, int hi);

}  // namespace cf
