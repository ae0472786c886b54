/*
 * Computes CRC-32 checksums, and encrypts or decrypts with AES-CBC under a key and vector kept in
 * the run state. The getters give references through which a caller assigns both; each encryption
 * or decryption then fetches them through RequireSecrets. The string versions wrap the byte
 * versions in Base64.
 */
#include "core/saves/secure_storage.h"

#include "platform/library/encoding/base64.h"
#include "platform/library/encoding/cipher.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/run_state.h"

namespace varelon::SecureStorage {
namespace {

struct Secrets {
    Bytes key;
    Bytes vector;
};

// Checks only that both are present, not their length.
const Secrets& RequireSecrets() {
    const auto& secrets = RunState<Secrets>();
    if (secrets.key.empty()) throw std::logic_error("Invalid Key For SimpleAES!");
    if (secrets.vector.empty()) throw std::logic_error("Invalid Vector For SimpleAES!");
    return secrets;
}

} // namespace

std::uint32_t GetCRC(std::string_view text) {
    return Crc32(AsBytes(text));
}

std::uint32_t GetCRC(ByteView bytes) {
    return Crc32(bytes);
}

Bytes& GetSecureKey() {
    return RunState<Secrets>().key;
}

Bytes& GetSecureVector() {
    return RunState<Secrets>().vector;
}

Bytes EncryptBytes(ByteView plain) {
    const auto& [key, vector] = RequireSecrets();
    return EncryptAesCbc(plain, key, vector);
}

Bytes DecryptBytes(ByteView encrypted) {
    const auto& [key, vector] = RequireSecrets();
    return DecryptAesCbc(encrypted, key, vector);
}

std::string EncryptString(std::string_view plain) {
    return ToBase64(EncryptBytes(AsBytes(plain)));
}

std::string DecryptString(std::string_view encrypted) {
    const auto bytes = FromBase64(encrypted);
    // Malformed text fails here, before the key is asked for.
    if (!bytes) throw CipherError("The encrypted text is not Base64.");
    // The string takes its copy while the decrypted temporary still lives.
    return std::string(AsText(DecryptBytes(*bytes)));
}

} // namespace varelon::SecureStorage
