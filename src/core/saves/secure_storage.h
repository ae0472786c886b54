#pragma once

#include "platform/library/bytes.h"

#include <cstdint>
#include <string>
#include <string_view>

/// Checksums and AES encryption for stored text.
namespace varelon::SecureStorage {

std::uint32_t GetCRC(std::string_view text);
std::uint32_t GetCRC(ByteView bytes);

/// The key and the initialisation vector of this run. The game ships none: until both are assigned, every
/// encryption and decryption throws std::logic_error.
Bytes& GetSecureKey();
Bytes& GetSecureVector();

Bytes EncryptBytes(ByteView plain);
/// Throws a CipherError for data that was not encrypted with this key.
Bytes DecryptBytes(ByteView encrypted);

/// The same, with the encrypted side in Base64.
std::string EncryptString(std::string_view plain);
std::string DecryptString(std::string_view encrypted);

} // namespace varelon::SecureStorage
