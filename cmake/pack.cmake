set(VARELON_PACK_CACHE ${PROJECT_SOURCE_DIR}/build/pack-cache CACHE PATH "Where varelon-pack keeps rendered media")

# A target that packs a folder of sources (docs/content.md) into the output folder, whenever a source is changed,
# added or removed, or the packer is rebuilt. Pass ALL to make it part of the default build.
function(varelon_pack target source_folder output_folder)
    cmake_path(ABSOLUTE_PATH source_folder NORMALIZE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_folder}/*)

    # Rewritten only when it differs, which is how a removed source is noticed.
    set(listing ${CMAKE_CURRENT_BINARY_DIR}/${target}-sources.txt)
    file(CONFIGURE OUTPUT ${listing} CONTENT "${sources}" @ONLY)

    set(stamp ${output_folder}/.packed)
    add_custom_command(OUTPUT ${stamp}
        COMMAND varelon-pack --sources ${source_folder} --output ${output_folder} --cache ${VARELON_PACK_CACHE}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS varelon-pack ${sources} ${listing}
        COMMENT "Packing ${target}"
        VERBATIM)
    add_custom_target(${target} ${ARGN} DEPENDS ${stamp})
endfunction()
