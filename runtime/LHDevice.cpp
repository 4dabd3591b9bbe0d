/*
 * Reads a device profile from its dictionary; a missing ratio gives 0, not the member's default 1.
 */
#include "runtime/LHDevice.h"

#include "runtime/LHDictionary.h"

namespace cf {

LHDevice::LHDevice(const LHDictionary* dictionary)
    : size_(dictionary->sizeForKey("size")),
      ratio_(dictionary->floatForKey("ratio")),
      suffix_(dictionary->stringForKey("suffix")) {}

}  // namespace cf
