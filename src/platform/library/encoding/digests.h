#pragma once

#include "platform/library/bytes.h"

#include <array>
#include <cstdint>

namespace varelon {

// For a digest as text, pass it to ToHex.

/// The reflected CRC-32 of IEEE 802.3.
std::uint32_t Crc32(ByteView bytes);

/// For names and formats that ask for it. It does not stand up to an attacker.
std::array<std::uint8_t, 16> Md5(ByteView bytes);

std::array<std::uint8_t, 32> Sha256(ByteView bytes);

} // namespace varelon
