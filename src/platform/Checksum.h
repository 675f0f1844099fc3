#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A 64-bit checksum of bytes, eight at a time: it tells bytes from other bytes (a file the user
// changed, a resource replaced), fast enough for megabytes at start-up. Not a defence against
// someone who forges bytes on purpose.
std::uint64_t Checksum64(std::string_view bytes);
// The checksum as 16 lower-case hexadecimal digits.
std::string Checksum64Text(std::string_view bytes);
