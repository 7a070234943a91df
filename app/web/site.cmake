# The browser build's executable: depot.js and depot.wasm, with depot.data
# holding the localization tables and the fonts at the paths the desktop
# reads them from. The page is app/web/index.html (tools/web.sh copies it).
set(DEPOT_WEB_FONTS "${CMAKE_SOURCE_DIR}/build-web/fonts" CACHE PATH "The fonts tools/web.sh prepared")
add_executable(depot app/web/web_main.cpp)
target_link_libraries(depot PRIVATE app)
set(DEPOT_WEB_PRELOAD
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${DEPOT_WEB_FONTS}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "--preload-file=${DEPOT_WEB_FONTS}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    "--preload-file=${DEPOT_WEB_FONTS}/wqy-microhei.ttc@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
# SDL 2.26 calls $autoResumeAudioContext and $dynCall from its audio code;
# the frozen library list of this Emscripten leaves them out unless asked.
# (Read from a file: a '$' on the link line does not reach emcc intact.)
target_link_options(depot PRIVATE
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/library_funcs.json"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    -sEXIT_RUNTIME=0 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    "--pre-js=${CMAKE_SOURCE_DIR}/app/web/pre.js"
    ${DEPOT_WEB_PRELOAD})
# The data file is packed at link time: a changed table or font relinks.
file(GLOB DEPOT_WEB_TABLES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/localization/*")
set_property(TARGET depot APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/pre.js"
             "${CMAKE_SOURCE_DIR}/app/web/library_funcs.json" ${DEPOT_WEB_TABLES} "${DEPOT_WEB_FONTS}/DejaVuSans.ttf"
             "${DEPOT_WEB_FONTS}/DejaVuSans-Bold.ttf" "${DEPOT_WEB_FONTS}/wqy-microhei.ttc")
