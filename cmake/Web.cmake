# The browser build's libraries: our own wasm builds of SDL2, Bullet, FreeType, SQLite and pugixml in
# SOYROAD_WASM_PREFIX (made by scripts/web/build-libs.sh), the header-only ones copied there. They are
# given the target names the native build's packages have, so the game's libraries link the same way.
# There is no fontconfig, libcurl, EGL or pthreads in a page; their targets are empty.
set(SOYROAD_WASM_PREFIX "" CACHE PATH "Folder of the wasm libraries (scripts/web/build-libs.sh prints it)")
if(NOT EXISTS "${SOYROAD_WASM_PREFIX}/.complete")
    message(FATAL_ERROR "SOYROAD_WASM_PREFIX must name the folder made by scripts/web/build-libs.sh")
endif()
set(W "${SOYROAD_WASM_PREFIX}")

# Exceptions are on everywhere (a throw aborts without them); coroutines that hand over to each other need
# wasm tail calls. Only those: this clang turns an ordinary call in tail position into a tail call even
# when an argument is a copy in the caller's stack frame, which the tail call has already given back, so
# the callee read a struct passed by value as whatever was written there next (a position of 0,0,0).
# The compatibility headers fill gaps of the toolchain's C++ library.
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")

function(soyroad_wasm_library name lib)
    add_library(${name} STATIC IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${W}/lib/${lib}"
        INTERFACE_INCLUDE_DIRECTORIES "${W}/include;${ARGN}")
endfunction()
function(soyroad_empty_library name)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
endfunction()

# Emscripten's own SDL2 package file would ask for its downloaded port; ours is found by path only.
find_package(SDL2 REQUIRED CONFIG PATHS "${W}/lib/cmake/SDL2" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT TARGET SDL2::SDL2)
    add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
soyroad_wasm_library(pugixml::pugixml libpugixml.a)
soyroad_wasm_library(SQLite::SQLite3 libsqlite3.a)
soyroad_wasm_library(Freetype::Freetype libfreetype.a "${W}/include/freetype2")
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W}/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W}/include")
foreach(empty Fontconfig::Fontconfig CURL::libcurl PkgConfig::GLES Threads::Threads)
    soyroad_empty_library(${empty})
endforeach()
set(BULLET_INCLUDE_DIRS "${W}/include/bullet")
set(BULLET_LIBRARIES "${W}/lib/libBulletDynamics.a" "${W}/lib/libBulletCollision.a" "${W}/lib/libLinearMath.a")
