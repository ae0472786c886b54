/*
 * Checks unit conversion, region tests and tablet detection against fixed inputs, the latter two
 * set through the locale and the screen metrics.
 */
#include "core/device/device_utils.h"
#include "core/device/disk_utility.h"
#include "core/device/screen_utils.h"
#include "platform/device/device_locale.h"
#include "platform/engine/input/screen.h"
#include "support/engine_test.h"

namespace varelon {
namespace {

using Device = EngineTest;

// 3 * 2^29 bytes are 1.5 * 2^30, so a giga here is 2^30 and not 10^9.
static_assert(DiskUtility::BytesToGiga(std::int64_t{3} << 29) == 1.5);

TEST_F(Device, TheCountryCodeDecidesTheRegion) {
    // GB is expected to count as European and the lower-case gb not to, as codes are compared with
    // their case.
    for (const std::string country : {"GB", "SK", "gb", "US", ""}) {
        CurrentLocale().countryCode = country;
        EXPECT_EQ(DeviceUtils::IsEuropeanUnion(), country == "GB" || country == "SK") << country;
        EXPECT_EQ(DeviceUtils::IsAmerican(), country == "US") << country;
    }
}

TEST_F(Device, ATabletIsLargeAndNotTooLong) {
    // The first screen measures about 6.7 inches but is 2.17 times as long as wide, the second and
    // third 10 inches at 1.6, and the last about 4.6 inches.
    const std::tuple<Vec2, float, bool> cases[] = {{{1080, 2340}, 385, false},
                                                   {{1600, 2560}, 302, true},
                                                   {{2560, 1600}, 302, true},
                                                   {{720, 1280}, 320, false}};
    for (const auto& [size, dotsPerInch, isTablet] : cases) {
        Screen::SetMetrics({.size = size, .dotsPerInch = dotsPerInch});
        EXPECT_EQ(ScreenUtils::IsTablet(), isTablet) << size.x;
    }
}

} // namespace
} // namespace varelon
