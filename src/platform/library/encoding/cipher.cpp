#include "platform/library/encoding/cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <utility>

namespace varelon {
namespace {

constexpr std::size_t kBlockSize = 16;

enum class Direction { Decrypt = 0, Encrypt = 1 };

const EVP_CIPHER* CipherFor(ByteView key) {
    if (key.size() == 16) return EVP_aes_128_cbc();
    if (key.size() == 24) return EVP_aes_192_cbc();
    if (key.size() == 32) return EVP_aes_256_cbc();
    throw CipherError("an AES key has 16, 24 or 32 bytes");
}

Bytes Transform(Direction direction, ByteView input, ByteView key, ByteView vector) {
    const EVP_CIPHER* cipher = CipherFor(key);
    if (vector.size() != kBlockSize) throw CipherError("an AES initialisation vector has 16 bytes");
    if (!std::in_range<int>(input.size() + kBlockSize)) throw CipherError("too much data for the cipher");

    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(),
                                                                             EVP_CIPHER_CTX_free);
    Bytes output(input.size() + kBlockSize);
    int bodySize = 0;
    int tailSize = 0;
    const bool succeeded = context &&
                           EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), vector.data(),
                                             static_cast<int>(direction)) &&
                           EVP_CipherUpdate(context.get(), output.data(), &bodySize, input.data(),
                                            static_cast<int>(input.size())) &&
                           EVP_CipherFinal_ex(context.get(), output.data() + bodySize, &tailSize);
    if (!succeeded) throw CipherError("the data is damaged, or the key is wrong");

    output.resize(static_cast<std::size_t>(bodySize + tailSize));
    return output;
}

} // namespace

Bytes EncryptAesCbc(ByteView plain, ByteView key, ByteView vector) {
    return Transform(Direction::Encrypt, plain, key, vector);
}

Bytes DecryptAesCbc(ByteView encrypted, ByteView key, ByteView vector) {
    return Transform(Direction::Decrypt, encrypted, key, vector);
}

Bytes SecureRandomBytes(std::size_t count) {
    Bytes bytes(count);
    if (RAND_bytes_ex(nullptr, bytes.data(), count, 0) != 1)
        throw CipherError("the system gives no random bytes");
    return bytes;
}

} // namespace varelon
