/*
 * Hashes bytes into 64 bits, whole eight-byte words first and then the remaining tail a byte at a
 * time, and renders the result as 16 hex digits.
 */
#include "platform/Checksum.h"

#include <cstring>

std::uint64_t Checksum64(std::string_view bytes) {
  // Mixing the length into the seed gives inputs of different lengths different starting states.
  std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    // `memcpy` reads the word without alignment needs, in host byte order, so the result depends
    // on the machine's endianness.
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * 0x100000001B3ull;
    hash ^= hash >> 29;
  }
  for (; i < bytes.size(); ++i) {
    hash = (hash ^ static_cast<std::uint8_t>(bytes[i])) * 0x100000001B3ull;
  }
  return hash;
}

std::string Checksum64Text(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::uint64_t value = Checksum64(bytes);
  std::string text(16, '0');
  // Digits are filled from the last one back, four bits at a time, so leading zeros are kept.
  for (int i = 15; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return text;
}
