#pragma once

#include "platform/library/bytes.h"
#include "platform/library/json/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace varelon::server {

/// Signs and checks the server's tokens: claims as JSON, with an HMAC-SHA256 made with the server's own key.
/// A token holds its kind ("id", "custom") and its expiry, and is refused after it. Tokens are secrets: never
/// log one.
class TokenSigner {
public:
    /// A key of at least 32 random bytes, made once for each server.
    explicit TokenSigner(Bytes key);

    std::string Sign(std::string_view kind, std::string_view uid, std::int64_t expiresAt) const;

    /// The uid, when the token is of that kind, has not been changed and has not expired at `now`.
    std::optional<std::string> Verify(std::string_view token, std::string_view kind, std::int64_t now) const;

private:
    Bytes key;
};

/// HMAC-SHA256 of the message under the key.
std::array<std::uint8_t, 32> HmacSha256(ByteView key, ByteView message);

/// The SHA-256 of the text, in hex: how the server keeps install secrets and refresh tokens.
std::string HashSecret(std::string_view secret);

/// Compares in a time that does not depend on where the two differ.
bool SameSecret(std::string_view a, std::string_view b);

/// A slow salted hash of a password, and its check.
std::string HashPassword(std::string_view password);
bool PasswordMatches(std::string_view password, std::string_view stored);

/// A new random token of 32 bytes, in hex.
std::string NewSecret();

} // namespace varelon::server
