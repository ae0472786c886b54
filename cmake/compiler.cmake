# The compiler, its flags for each kind of build, and the compiler cache.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR
        "g++ ${CMAKE_CXX_COMPILER_VERSION} miscompiles coroutines: a capturing lambda inside co_await is "
        "destroyed twice. Use clang 19: run `make build`, or pass -DCMAKE_CXX_COMPILER=clang++-19.")
elseif(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "The game is built with clang 19 or later: pass -DCMAKE_CXX_COMPILER=clang++-19.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(sanitizers "-fsanitize=address,undefined -fno-sanitize-recover=undefined")
set(CMAKE_CXX_FLAGS_CHECKED "-O1 -gline-tables-only -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS ${sanitizers}")
set(CMAKE_EXE_LINKER_FLAGS_CHECKED "${sanitizers}")
# ThreadSanitizer, for the server and the client kit, whose threads share state.
set(CMAKE_CXX_FLAGS_THREADS "-O1 -g -fno-omit-frame-pointer -fsanitize=thread")
set(CMAKE_EXE_LINKER_FLAGS_THREADS "-fsanitize=thread")
# The fuzz targets: everything is instrumented for coverage; only the targets link libFuzzer's main.
set(CMAKE_CXX_FLAGS_FUZZ "-O1 -g -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS -fsanitize=fuzzer-no-link ${sanitizers}")
set(CMAKE_EXE_LINKER_FLAGS_FUZZ "${sanitizers}")

# A warning stops the tests' and CI's builds; a player's build with a newer compiler, which warns of more, still
# builds the game.
if(VARELON_TESTS OR VARELON_FUZZ OR DEFINED ENV{CI})
    set(warnings_stop -Werror)
endif()
add_compile_options(
    -Wall -Wextra ${warnings_stop} -Wold-style-cast -Wnon-virtual-dtor -Wimplicit-fallthrough
    -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
    # libstdc++ 12 calls a deprecated function of its own in std::stable_sort, and clang blames the caller.
    -Wno-deprecated-declarations
    -pthread
    # Keeps the checkout's place out of the objects, so that checkouts share the compiler cache.
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
add_link_options(-fuse-ld=lld -pthread LINKER:--as-needed)

find_program(CCACHE ccache)
if(CCACHE)
    # CMake's own form also names the header by an absolute path, which ccache would hash as it stands.
    set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
