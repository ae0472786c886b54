/*
 * Signs claims into text tokens and reads them back, and hashes the passwords and secrets that are
 * checked later. A token is the base64 claims, a dot and the hex HMAC of that base64 text, so
 * Verify checks the signature over the text as received before it decodes anything. Tokens and
 * passwords are both compared as hex through SameSecret. The signer's key is the only state kept
 * between calls.
 */
#include "server/tokens.h"

#include "platform/library/encoding/base64.h"
#include "platform/library/encoding/cipher.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"

#include <fmt/format.h>
#include <openssl/evp.h>

namespace varelon::server {

namespace {

constexpr int kPasswordRounds = 20000;

} // namespace

std::array<std::uint8_t, 32> HmacSha256(ByteView key, ByteView message) {
    constexpr std::size_t kBlock = 64;
    Bytes block(kBlock, 0);
    // HMAC works on a key of exactly one block: a 100-byte key becomes its 32-byte hash, a 32-byte
    // key is used as it is, and zeros fill the rest up to 64.
    if (key.size() > kBlock) {
        const auto hashed = Sha256(key);
        std::copy(hashed.begin(), hashed.end(), block.begin());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }

    Bytes inner(kBlock);
    Bytes outer(kBlock);
    for (std::size_t i = 0; i < kBlock; ++i) {
        inner[i] = block[i] ^ 0x36;
        outer[i] = block[i] ^ 0x5c;
    }
    inner.insert(inner.end(), message.begin(), message.end());
    const auto innerHash = Sha256(inner);
    outer.insert(outer.end(), innerHash.begin(), innerHash.end());
    return Sha256(outer);
}

TokenSigner::TokenSigner(Bytes key) : key(std::move(key)) {}

std::string TokenSigner::Sign(std::string_view kind, std::string_view uid, std::int64_t expiresAt) const {
    const Json claims = Json::Object{{"k", kind}, {"uid", uid}, {"exp", expiresAt}};
    const std::string payload = ToBase64(AsBytes(claims.ToString()));
    return payload + "." + ToHex(HmacSha256(key, AsBytes(payload)));
}

std::optional<std::string> TokenSigner::Verify(std::string_view token, std::string_view kind,
                                               std::int64_t now) const {
    // Base64 text holds no dot, so the first one ends the payload.
    const auto dot = token.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const auto payload = token.substr(0, dot);
    const auto signature = token.substr(dot + 1);
    if (!SameSecret(signature, ToHex(HmacSha256(key, AsBytes(payload))))) return std::nullopt;

    const auto decoded = FromBase64(payload);
    if (!decoded) return std::nullopt;
    const auto claims = Json::TryParse(AsText(*decoded));
    if (!claims || !claims->IsObject()) return std::nullopt;
    // One key signs every kind, so this test is what keeps a "custom" token from passing as an
    // "id" one.
    if ((*claims)["k"] != Json(kind)) return std::nullopt;
    const auto expiry = (*claims)["exp"].TryInt64();
    // With an expiry of 1000, a token passes at 999 and is refused at 1000.
    if (!expiry || *expiry <= now) return std::nullopt;
    if (!(*claims)["uid"].IsString()) return std::nullopt;
    return (*claims)["uid"].AsString();
}

std::string HashSecret(std::string_view secret) {
    return ToHex(Sha256(AsBytes(secret)));
}

bool SameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Gathers the differing bits of every pair and runs to the end; leaving at the first
        // difference would make the time show how much matched.
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

std::string HashPassword(std::string_view password) {
    const Bytes salt = SecureRandomBytes(16);
    std::array<std::uint8_t, 32> hash{};
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                      static_cast<int>(salt.size()), kPasswordRounds, EVP_sha256(),
                      static_cast<int>(hash.size()), hash.data());
    // 32 hex digits of salt, a colon and 64 of hash. The salt stays beside the hash because
    // PasswordMatches needs it to derive the same bytes.
    return fmt::format("{}:{}", ToHex(salt), ToHex(hash));
}

bool PasswordMatches(std::string_view password, std::string_view stored) {
    const auto colon = stored.find(':');
    if (colon == std::string_view::npos) return false;
    const auto salt = FromHex(stored.substr(0, colon));
    if (!salt) return false;
    std::array<std::uint8_t, 32> hash{};
    PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt->data(),
                      static_cast<int>(salt->size()), kPasswordRounds, EVP_sha256(),
                      static_cast<int>(hash.size()), hash.data());
    return SameSecret(ToHex(hash), stored.substr(colon + 1));
}

std::string NewSecret() {
    return ToHex(SecureRandomBytes(32));
}

} // namespace varelon::server
