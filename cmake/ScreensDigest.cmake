# Writes HEADER with a digest of the screens' sources in ASSETS (QML, JavaScript and module files), so that the
# program keeps the screens that Qt compiled in a folder of their own for each set of sources. The header is rewritten
# only when the digest changes.
file(GLOB_RECURSE sources RELATIVE ${ASSETS} ${ASSETS}/*.qml ${ASSETS}/*.js ${ASSETS}/*/qmldir)
list(SORT sources)
set(listing "")
foreach(source IN LISTS sources)
    file(SHA256 ${ASSETS}/${source} hash)
    string(APPEND listing "${source} ${hash}\n")
endforeach()
string(SHA256 digest "${listing}")
string(SUBSTRING ${digest} 0 16 digest)
set(text "#pragma once\n\n// Made by cmake/ScreensDigest.cmake from the screens' sources.\n#define GLIMMERAX_SCREENS_DIGEST \"${digest}\"\n")
if(EXISTS ${HEADER})
    file(READ ${HEADER} old)
endif()
if(NOT old STREQUAL text)
    file(WRITE ${HEADER} "${text}")
endif()
