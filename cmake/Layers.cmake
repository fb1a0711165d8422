# Layers that the compiler enforces. Each folder of src/ is reached through an include root of its own,
# <build>/include/<folder>/, that holds one link, <folder> -> src/<folder>; so `#include "state/VarKeeper.h"`
# reads as it always did, and a target sees exactly the folders whose roots it is given. cmake/layers.txt says
# which folders each folder may see; an include outside them does not compile.
#
#   soyroad_layer_sources(<target> <folder>)    compiles src/<folder>/*.cpp in <target> with that folder's roots
#   soyroad_sees(<target> <scope> <folder>...)  gives <target> the roots of these folders (tools, tests)

set(SOYROAD_INCLUDE_TREE ${CMAKE_BINARY_DIR}/include)
set(SOYROAD_LAYER_RULES ${CMAKE_SOURCE_DIR}/cmake/layers.txt)
set(SOYROAD_LAYER_EXCEPTIONS ${CMAKE_SOURCE_DIR}/cmake/layer-exceptions.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SOYROAD_LAYER_RULES} ${SOYROAD_LAYER_EXCEPTIONS})

# "folder: seen folders" lines into SOYROAD_LAYER_<folder>.
file(STRINGS ${SOYROAD_LAYER_RULES} _rules REGEX "^[a-z_]+:")
foreach(_rule IN LISTS _rules)
    string(REGEX REPLACE ":.*" "" _folder "${_rule}")
    string(REGEX REPLACE "^[^:]*:" "" _seen "${_rule}")
    string(REGEX MATCHALL "[a-z_]+" _seen "${_seen}")
    set(SOYROAD_LAYER_${_folder} "${_seen}")
endforeach()

# The include root of one folder, made on first use.
function(soyroad_include_root folder out)
    set(root ${SOYROAD_INCLUDE_TREE}/${folder})
    if(NOT EXISTS ${root}/${folder})
        if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${folder})
            message(FATAL_ERROR "cmake/layers.txt names src/${folder}, which does not exist")
        endif()
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    set(${out} ${root} PARENT_SCOPE)
endfunction()

function(soyroad_sees target scope)
    foreach(folder IN LISTS ARGN)
        soyroad_include_root(${folder} root)
        target_include_directories(${target} ${scope} ${root})
    endforeach()
endfunction()

# The few files of cmake/layer-exceptions.txt see the one header each line names, and nothing more of its folder.
function(soyroad_layer_exceptions folder)
    file(STRINGS ${SOYROAD_LAYER_EXCEPTIONS} lines REGEX "^${folder}/")
    foreach(line IN LISTS lines)
        string(REGEX MATCHALL "[^ \t]+" fields "${line}")
        list(GET fields 0 source)
        list(GET fields 1 header)
        set(root ${SOYROAD_INCLUDE_TREE}/exceptions/${source})
        if(NOT EXISTS ${root}/${header})
            get_filename_component(dir ${root}/${header} DIRECTORY)
            file(MAKE_DIRECTORY ${dir})
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${header} ${root}/${header} SYMBOLIC)
        endif()
        set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/${source} APPEND PROPERTY INCLUDE_DIRECTORIES ${root})
    endforeach()
endfunction()

function(soyroad_layer_sources target folder)
    if(NOT DEFINED SOYROAD_LAYER_${folder})
        message(FATAL_ERROR "src/${folder} has no layer: give it a line in cmake/layers.txt")
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    target_sources(${target} PRIVATE ${sources})
    soyroad_sees(${target} PRIVATE ${folder} ${SOYROAD_LAYER_${folder}})
    soyroad_layer_exceptions(${folder})
endfunction()
