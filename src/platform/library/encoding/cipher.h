#pragma once

#include "platform/library/bytes.h"

#include <cstddef>
#include <stdexcept>

namespace varelon {

class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// AES in CBC mode with PKCS #7 padding. The key has 16, 24 or 32 bytes and the vector 16; any other size, or
// data that does not decrypt to valid padding, throws a CipherError.
Bytes EncryptAesCbc(ByteView plain, ByteView key, ByteView vector);
Bytes DecryptAesCbc(ByteView encrypted, ByteView key, ByteView vector);

/// Bytes that nobody can predict, whatever the run's seed: for keys and tokens.
Bytes SecureRandomBytes(std::size_t count);

} // namespace varelon
