// Whole numbers stored as little-endian bytes, as the recovery copy's header and the
// file system's access lists hold them.
#ifndef OKNO_PLATFORM_FILES_LITTLE_ENDIAN_H
#define OKNO_PLATFORM_FILES_LITTLE_ENDIAN_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The Size bytes of Bytes from At on, read as a little-endian whole number (Size <= 8).
inline std::uint64_t LittleEndian(std::string_view Bytes, std::size_t At, std::size_t Size) {
  std::uint64_t v = 0;
  for (std::size_t i = Size; i-- > 0;) v = v << 8 | std::uint8_t(Bytes[At + i]);
  return v;
}

// Appends the Size lowest bytes of V to Bytes, lowest first.
inline void AppendLittleEndian(std::string& Bytes, std::uint64_t V, std::size_t Size) {
  for (std::size_t i = 0; i < Size; ++i, V >>= 8) Bytes += char(V & 0xFF);
}

#endif  // OKNO_PLATFORM_FILES_LITTLE_ENDIAN_H
