#include "platform/library/pictures/pixel_image.h"
#include "server/functions/picture_conversion.h"
#include "server/functions/public_fetch.h"

#include <gtest/gtest.h>

namespace varelon::server {
namespace {

TEST(PublicFetch, OnlyAddressesOfThePublicInternetAreReached) {
    const std::pair<const char*, bool> cases[] = {
        {"93.184.216.34", true},
        {"2606:4700::1111", true},
        {"127.0.0.1", false},
        {"10.1.2.3", false},
        {"172.20.0.1", false},
        {"192.168.1.1", false},
        {"169.254.169.254", false},
        {"100.64.0.1", false},
        {"0.0.0.0", false},
        {"224.0.0.1", false},
        {"::1", false},
        {"::", false},
        {"fd00::1", false},
        {"fe80::1", false},
        {"::ffff:127.0.0.1", false},
        {"::ffff:8.8.8.8", true},
        {"not an address", false},
    };
    for (const auto& [address, expected] : cases) {
        EXPECT_EQ(IsPublicAddress(address), expected) << address;
    }
}

TEST(PublicFetch, AnAddressThatIsNotPublicIsRefusedBeforeAnyConnection) {
    for (const char* url :
         {"http://127.0.0.1:9/picture.png", "http://localhost/picture.png", "https://[::1]/picture.png",
          "file:///etc/passwd", "ftp://example.com/a.png", "http://user:secret@example.com/a.png"}) {
        const PublicFetchResult result = FetchPublicUrl(url);
        EXPECT_FALSE(result.ok) << url;
        EXPECT_TRUE(result.body.empty()) << url;
    }
}

TEST(PictureConversion, APictureIsWrittenAnewAsPngAndAnythingElseIsRefused) {
    PixelImage picture(3, 2, Pixel{200, 100, 50, 255});
    std::string problem;
    const std::optional<Bytes> png = ConvertToPng(picture.EncodePng(), problem);
    ASSERT_TRUE(png) << problem;
    const PixelImage back = PixelImage::Decode(*png);
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.At(2, 1), (Pixel{200, 100, 50, 255}));

    EXPECT_FALSE(ConvertToPng(AsBytes("<html>not a picture</html>"), problem));
    EXPECT_FALSE(problem.empty());
}

} // namespace
} // namespace varelon::server
