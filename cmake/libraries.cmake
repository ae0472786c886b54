# The third-party libraries. All are Debian packages, listed in scripts/packages-*.txt.

find_package(PkgConfig REQUIRED)
find_package(Boost 1.81 REQUIRED COMPONENTS json url)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PNG REQUIRED)

pkg_check_modules(sdl REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(sdl_image REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(sdl_ttf REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(sdl_mixer REQUIRED IMPORTED_TARGET SDL2_mixer)
# Its flags come from libraries that it uses privately, and would redefine what the precompiled header has set.
set_target_properties(PkgConfig::sdl_mixer PROPERTIES INTERFACE_COMPILE_OPTIONS "")
pkg_check_modules(ffmpeg REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)
pkg_check_modules(zip REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(turbojpeg REQUIRED IMPORTED_TARGET libturbojpeg)
