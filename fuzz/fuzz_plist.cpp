// The property-list reader on any bytes: both readers, and what the writer
// makes of a map that was read reads back.

#include <cstdint>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/data/Plist.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cf;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  {
    RefPtr<RefDictionary> dict = plist::readDictionaryFromString(text);
    if (dict) {
      RefPtr<RefDictionary> again =
          plist::readDictionaryFromString(plist::writeDictionaryToString(dict.get()));
      fuzz::require(again != nullptr, "a dictionary written out reads back");
    }
  }
  ValueMap map;
  if (plist::readValueMapFromString(text, map)) {
    ValueMap again;
    fuzz::require(plist::readValueMapFromString(plist::writeValueMapToString(map), again),
                  "a map written out reads back");
    fuzz::require(again.size() == map.size(), "a map written out keeps its keys");
  }
  AutoreleasePool::getInstance()->clear();
  return 0;
}
