// Only the tests call this, so that the replaceable texts have a user (see metafile_check.h).
#include "platform/checks/metafile_check.h"

#include <cstdint>

#include "platform/texts/res_strings.h"

namespace {

std::uint32_t Word(const unsigned char* p) { return p[0] | (p[1] << 8); }

std::uint32_t DWord(const unsigned char* p) { return Word(p) | (Word(p + 2) << 16); }

// A placeable metafile starts with a 22-byte header: its key, then nine more 16-bit words
// whose exclusive-or with the key's two words is stored in the tenth.
bool IsPlaceableMetafile(const unsigned char* p, std::size_t size) {
  constexpr std::size_t kHeaderSize = 22;
  if (size < kHeaderSize || DWord(p) != 0x9AC6CDD7u) return false;
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < 20; i += 2) sum ^= Word(p + i);
  return sum == Word(p + 20);
}

// An enhanced metafile starts with its header record (type 1) carrying the " EMF"
// signature at offset 40.
bool IsEnhancedMetafile(const unsigned char* p, std::size_t size) {
  constexpr std::size_t kHeaderSize = 88;
  return size >= kHeaderSize && DWord(p) == 1 && DWord(p + 40) == 0x464D4520u;
}

}  // namespace

void CheckMetafile(const void* Data, std::size_t Size) {
  const auto* p = static_cast<const unsigned char*>(Data);
  if (!p || !(IsPlaceableMetafile(p, Size) || IsEnhancedMetafile(p, Size)))
    throw EInvalidGraphic(LoadResString(SInvalidMetafile));
}
