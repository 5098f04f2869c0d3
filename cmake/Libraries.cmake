# What every target of the project compiles with, so that all can share one precompiled header.
add_library(common INTERFACE)
target_include_directories(common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(common INTERFACE fmt::fmt nlohmann_json::nlohmann_json PkgConfig::SIGC)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
target_link_libraries(precompiled PRIVATE common)
target_precompile_headers(precompiled PRIVATE
    <algorithm> <chrono> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <optional> <string>
    <unordered_map> <variant> <vector> <fmt/format.h> <nlohmann/json.hpp> <sigc++/signal.h>)

function(glimmerax_use_precompiled_header target)
    target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# glimmerax_library(<folder> [USES <folders>] [LINKS <targets>] [WITH_QT] [ROOT_NAMESPACE <name>])
#
# Makes src/<folder> a static library. It may include its own headers and those of the libraries that it uses,
# directly or not; any other include fails the build. Only a library WITH_QT may include Qt or SDL. A library with a
# ROOT_NAMESPACE keeps all its names in that namespace, and none in another library's.
function(glimmerax_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "WITH_QT" "ROOT_NAMESPACE" "USES;LINKS")
    set(folder ${PROJECT_SOURCE_DIR}/src/${name})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    list(FILTER files EXCLUDE REGEX "/main\\.cpp$")

    set(allowed ${name})
    foreach(used IN LISTS ARG_USES)
        get_target_property(inherited ${used} GLIMMERAX_LAYERS)
        list(APPEND allowed ${inherited})
    endforeach()
    list(REMOVE_DUPLICATES allowed)
    list(JOIN allowed "|" allowed_pattern)

    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.layers)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DALLOWED=${allowed_pattern} -DWITH_QT=${ARG_WITH_QT}
                -DROOT_NAMESPACE=${ARG_ROOT_NAMESPACE} -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        COMMENT "Checking the includes of ${name}" VERBATIM)

    add_library(${name} STATIC ${files} ${stamp} ${PROJECT_BINARY_DIR}/precompiled.cpp)
    set_target_properties(${name} PROPERTIES GLIMMERAX_LAYERS "${allowed}")
    target_link_libraries(${name} PUBLIC common ${ARG_USES} PRIVATE ${ARG_LINKS})
    if(NOT ARG_WITH_QT)
        glimmerax_use_precompiled_header(${name})
    endif()
endfunction()
