# The page: the game linked for the browser with its packaged files (texts, fonts, the sounds made ahead of
# time), then put together with the page's own files in build-web/site (scripts/web/assemble-site.sh).
set(SOYROAD_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page's files are put together")
set(SOYROAD_SOUND_BANK "" CACHE FILEPATH "The sounds made ahead of time by the native soyroad_bake_sounds")

set_target_properties(soyroad PROPERTIES SUFFIX ".js")
target_sources(soyroad PRIVATE ${CMAKE_SOURCE_DIR}/src/web/WebBridge.cpp)
soyroad_sees(soyroad PRIVATE web)

# The fonts, cut to the characters of the game's texts.
set(SOYROAD_WEB_FONTS "${CMAKE_BINARY_DIR}/fonts")
add_custom_command(OUTPUT "${SOYROAD_WEB_FONTS}/.packed"
    COMMAND "${CMAKE_SOURCE_DIR}/scripts/web/pack-fonts.sh" "${CMAKE_SOURCE_DIR}/assets/localization.xml"
        "${SOYROAD_WEB_FONTS}"
    DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web/pack-fonts.sh" "${CMAKE_SOURCE_DIR}/assets/localization.xml"
    COMMENT "Cutting the fonts to the game's characters")
set(SOYROAD_WEB_PACKED "${CMAKE_BINARY_DIR}/packed")
set(packed_inputs "${SOYROAD_WEB_FONTS}/.packed")
# (SHELL: keeps the repeated --preload-file from being merged into one.)
set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" "SHELL:--preload-file ${SOYROAD_WEB_FONTS}@/fonts")
if(SOYROAD_SOUND_BANK)
    list(APPEND preload "SHELL:--preload-file ${SOYROAD_SOUND_BANK}@/sounds/bank.bin")
    list(APPEND packed_inputs "${SOYROAD_SOUND_BANK}")
endif()
add_custom_target(soyroad_web_files DEPENDS ${packed_inputs})
add_dependencies(soyroad soyroad_web_files)
set_property(TARGET soyroad APPEND PROPERTY LINK_DEPENDS ${packed_inputs}
    "${CMAKE_SOURCE_DIR}/web/pre.js")

# Settings whose values hold a `$` are read from a file (CMake would mangle them on the command line).
file(WRITE "${CMAKE_BINARY_DIR}/library-funcs.txt" "[\"$autoResumeAudioContext\",\"$dynCall\"]")
target_link_options(soyroad PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sINVOKE_RUN=1
    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','FS','ENV','addRunDependency','removeRunDependency']"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.txt"
    --pre-js "${CMAKE_SOURCE_DIR}/web/pre.js"
    ${preload})

# The home-screen icon, drawn by a script of ours.
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/icon.png"
    COMMAND python3 "${CMAKE_SOURCE_DIR}/scripts/web/make-icon.py" "${CMAKE_BINARY_DIR}/icon.png" 512
    DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web/make-icon.py" COMMENT "Drawing the home-screen icon")

add_custom_target(soyroad_site ALL
    COMMAND "${CMAKE_SOURCE_DIR}/scripts/web/assemble-site.sh" "$<TARGET_FILE_DIR:soyroad>" "${SOYROAD_SITE_DIR}"
    DEPENDS soyroad "${CMAKE_BINARY_DIR}/icon.png" "${CMAKE_SOURCE_DIR}/scripts/web/assemble-site.sh"
        "${CMAKE_SOURCE_DIR}/web/index.html" "${CMAKE_SOURCE_DIR}/web/sw.js" "${CMAKE_SOURCE_DIR}/web/manifest.webmanifest"
    COMMENT "Putting the page together in ${SOYROAD_SITE_DIR}")
