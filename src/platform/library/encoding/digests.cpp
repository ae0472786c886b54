#include "platform/library/encoding/digests.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <stdexcept>

namespace varelon {
namespace {

template <std::size_t Size>
std::array<std::uint8_t, Size> Digest(const EVP_MD* algorithm, ByteView bytes) {
    std::array<std::uint8_t, Size> digest{};
    if (!EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, algorithm, nullptr)) {
        throw std::runtime_error(std::string("this system does not offer the digest ") +
                                 EVP_MD_get0_name(algorithm));
    }
    return digest;
}

} // namespace

std::uint32_t Crc32(ByteView bytes) {
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}

std::array<std::uint8_t, 16> Md5(ByteView bytes) {
    return Digest<16>(EVP_md5(), bytes);
}

std::array<std::uint8_t, 32> Sha256(ByteView bytes) {
    return Digest<32>(EVP_sha256(), bytes);
}

} // namespace varelon
