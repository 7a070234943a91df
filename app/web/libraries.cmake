# The libraries of the browser build, as tools/web.sh builds them into
# DEPOT_WEB_PREFIX: SDL2, FreeType and SDL2_ttf static, and the header-only
# JSON and command-line libraries copied from their Debian packages.
set(DEPOT_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build-web/prefix" CACHE PATH "Where tools/web.sh installed the libraries")
if(NOT EXISTS "${DEPOT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No SDL2 for the browser in ${DEPOT_WEB_PREFIX}: build with tools/web.sh")
endif()

# SDL2's own include/SDL2 comes first: the Emscripten sysroot carries the
# headers of SDL 1 under the same names.
add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION "${DEPOT_WEB_PREFIX}/lib/libSDL2.a"
                                            INTERFACE_INCLUDE_DIRECTORIES "${DEPOT_WEB_PREFIX}/include/SDL2"
                                            IMPORTED_NO_SYSTEM ON)
add_library(depot_freetype STATIC IMPORTED)
set_target_properties(depot_freetype PROPERTIES IMPORTED_LOCATION "${DEPOT_WEB_PREFIX}/lib/libfreetype.a")
add_library(PkgConfig::SDL2_TTF STATIC IMPORTED)
set_target_properties(PkgConfig::SDL2_TTF PROPERTIES IMPORTED_LOCATION "${DEPOT_WEB_PREFIX}/lib/libSDL2_ttf.a"
                                                     INTERFACE_LINK_LIBRARIES "depot_freetype;SDL2::SDL2")
add_library(PkgConfig::SDL2_IMAGE INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${DEPOT_WEB_PREFIX}/include")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${DEPOT_WEB_PREFIX}/include")
