# How a folder becomes a library or a program. Sources are found by pattern, so a new file needs no entry.

# A precompiled header of system headers, for other targets to reuse.
function(varelon_precompiled_header name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;OPTIONS;USES")
    set(folder ${CMAKE_CURRENT_BINARY_DIR})
    list(TRANSFORM arg_HEADERS REPLACE ".+" "#include \\0\n" OUTPUT_VARIABLE includes)
    string(JOIN "" includes ${includes})
    file(CONFIGURE OUTPUT ${folder}/${name}.h CONTENT "${includes}")
    file(CONFIGURE OUTPUT ${folder}/${name}.cpp CONTENT "")

    add_library(${name} OBJECT ${folder}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
    target_compile_options(${name} PRIVATE ${arg_OPTIONS})
    target_link_libraries(${name} PRIVATE fmt::fmt ${arg_USES})
    set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")

    # The compiled header holds absolute paths. ccache hashes this sum in its place, and so hits across checkouts.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -E -P -dD -x c++ ${folder}/${name}.h
        OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
    string(SHA256 sum "${text}")
    file(CONFIGURE OUTPUT ${folder}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum CONTENT "${sum}")
endfunction()

function(varelon_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# The library of one folder, named after it. USES are seen by its users too; HIDES stay in its source files.
function(varelon_library folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;HIDES")
    cmake_path(GET folder FILENAME name)
    varelon_sources(sources ${folder})

    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_HIDES})
    target_precompile_headers(${name} REUSE_FROM common_headers)
endfunction()

function(varelon_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_USES})
    target_precompile_headers(${name} REUSE_FROM common_headers)
endfunction()
