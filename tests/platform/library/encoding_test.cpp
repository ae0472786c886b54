/*
 * Compares the encoders, digests and ciphers with fixed values known from outside, then feeds them
 * damaged or malformed input. A round trip alone would miss an error made the same way in both
 * directions, which is why the fixed values matter. Bad input is reported by an exception from
 * Gunzip and the cipher, and by an empty optional from the Base64 and Guid readers.
 */
#include "platform/library/encoding/base64.h"
#include "platform/library/encoding/cipher.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/guid.h"
#include "platform/library/encoding/gzip.h"
#include "platform/library/encoding/hex.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

TEST(Gzip, ReadsAStandardStreamAndWritesOneWithoutATime) {
    EXPECT_EQ(Gunzip(*FromHex("1f8b08000000000000034b4c4a0600c241243503000000")), ToBytes("abc"));
    // Only the header is compared, since the compressed data behind it may differ between deflate
    // implementations.
    EXPECT_THAT(ToHex(Gzip(AsBytes("abc"))), testing::StartsWith("1f8b080000000000"));
    EXPECT_EQ(Gunzip(Gzip({})), Bytes());
}

TEST(Gzip, StopsAtTheLimit) {
    const Bytes plain(200'000, 7);
    const Bytes packed = Gzip(plain);

    EXPECT_TRUE(Gunzip(packed, plain.size()) == plain);
    // The limit is inclusive and applies to the unpacked size: 200,000 bytes pass at 200,000 and
    // fail at 199,999, however small the packed form is.
    EXPECT_THROW(Gunzip(packed, plain.size() - 1), GzipError);
}

TEST(Gzip, DamageNeverGivesOtherBytes) {
    const Bytes plain = ToBytes("one red tile, two red tiles, three red tiles make a match");
    const Bytes packed = Gzip(plain);

    for (std::size_t i = 0; i < packed.size(); ++i) {
        // Cuts the stream at every length, from nothing up to one byte short.
        EXPECT_THROW(Gunzip(ByteView(packed).first(i)), GzipError) << i;

        // Flips one bit at a time. The outcome must be a GzipError or the very same text; any
        // other exception fails the test.
        for (int bit = 0; bit < 8; ++bit) {
            Bytes damaged = packed;
            damaged[i] ^= 1 << bit;
            try {
                // Some bits of the header carry nothing.
                EXPECT_EQ(Gunzip(damaged), plain);
            } catch (const GzipError&) {
            }
        }
    }
}

TEST(Digests, MatchThePublishedValues) {
    EXPECT_EQ(Crc32(AsBytes("123456789")), 0xCBF43926);
    EXPECT_EQ(ToHex(Md5({})), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToHex(Sha256(AsBytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Cipher, MatchesThePublishedBlockAndRefusesBadInput) {
    const Bytes key = *FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes vector = *FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = *FromHex("6bc1bee22e409f96e93d7e117393172a");

    const Bytes encrypted = EncryptAesCbc(plain, key, vector);

    // The text fills exactly one block and the padding adds another, so only the first block can
    // match the published one.
    EXPECT_THAT(ToHex(encrypted), testing::StartsWith("7649abac8119b246cee98e9b12e9197d"));
    EXPECT_EQ(DecryptAesCbc(encrypted, key, vector), plain);
    // Without the padding block, the text's own last byte, 0x2a or 42, is read as the padding
    // length, which is more than a block of 16 can hold.
    EXPECT_THROW(DecryptAesCbc(ByteView(encrypted).first(16), key, vector), CipherError);
    EXPECT_THROW(EncryptAesCbc(plain, Bytes(5), vector), CipherError);
    EXPECT_THROW(EncryptAesCbc(plain, key, Bytes(5)), CipherError);
}

TEST(Base64, PadsAndRefusesWhatIsNotBase64) {
    // One byte needs two signs of padding, two bytes need one, three need none. The last case
    // yields the sixtets 62, 63, 63, 62 and so covers both signs that differ in the URL alphabet.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {"\xFB\xFF\xFE", "+//+"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(ToBase64(AsBytes(plain)), encoded);
        EXPECT_EQ(FromBase64(encoded), ToBytes(plain));
    }
    // In turn: missing padding, a single sign that holds fewer than 8 bits, text after the
    // padding, and a sign outside the alphabet.
    for (const char* text : {"Zg", "Z===", "Zg==Zg==", "Zm9*"}) {
        EXPECT_FALSE(FromBase64(text)) << text;
    }
}

TEST(Guid, ReadsBothFormsAndIsStableForAName) {
    const Guid guid = Guid::New();

    EXPECT_NE(guid, Guid::New());
    EXPECT_EQ(Guid::Parse(guid.ToString()), guid);
    EXPECT_EQ(Guid::Parse(guid.ToCompactString()), guid);
    // The MD5 digest of the name with the version and variant bits set: 4fb0 becomes 3fb0 and d696
    // becomes 9696.
    EXPECT_EQ(Guid::FromName("abc").ToString(), "90015098-3cd2-3fb0-9696-3f7d28e17f72");
    // The second text has 33 characters, one too many for the compact form; the third has the
    // right length but no hex digits.
    for (const std::string& text : {std::string(), "-" + guid.ToCompactString(), std::string(32, 'g')}) {
        EXPECT_FALSE(Guid::Parse(text)) << text;
    }
}

} // namespace
} // namespace varelon
