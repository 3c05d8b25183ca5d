# The browser build's targets: the same libraries and game as the desktop, with the desktop-only
# sources swapped for their browser counterparts, linked into build-web/index.html with its
# .js, .wasm and .data (the assets and the subset fonts).
get_target_property(td_web_sources tdplatform SOURCES)
list(FILTER td_web_sources EXCLUDE REGEX "/src/platform/(SdlBackend|WebCipher)\\.cpp$")  # WebCipher: in tdwebcrypto
set_property(TARGET tdplatform PROPERTY SOURCES ${td_web_sources})
# The stand-in headers (coroutine, GL, OpenAL extensions, EVP) for every layer, from the engine up.
target_include_directories(tdengine SYSTEM PUBLIC "${TD_WEB_SHIM_INCLUDE}")
# A window (the canvas) and OpenAL (Emscripten's, on Web Audio) are there.
target_compile_definitions(tdplatform PUBLIC TD_HAVE_WINDOW=1)

get_target_property(td_web_sources towerdefense SOURCES)
list(FILTER td_web_sources EXCLUDE REGEX "/src/app/main\\.cpp$")
set_property(TARGET towerdefense PROPERTY SOURCES ${td_web_sources})

# Fonts cut down to what the game can show (web/fonts/subset-fonts.py); rewritten only when
# the set of characters changes.
set(TD_WEB_FONTS "${CMAKE_BINARY_DIR}/fonts")
file(GLOB_RECURSE td_web_text_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
file(GLOB td_web_tables CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/Localization/*.csv")
find_program(TD_WEB_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/fonts.stamp"
  BYPRODUCTS "${TD_WEB_FONTS}/DejaVuSans.ttf" "${TD_WEB_FONTS}/DejaVuSans-Bold.ttf" "${TD_WEB_FONTS}/wqy-microhei.ttf"
  COMMAND "${TD_WEB_PYTHON}" "${CMAKE_SOURCE_DIR}/web/fonts/subset-fonts.py" --root "${CMAKE_SOURCE_DIR}"
          --out "${TD_WEB_FONTS}" --stamp "${CMAKE_BINARY_DIR}/fonts.stamp"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/fonts/subset-fonts.py" ${td_web_tables} ${td_web_text_sources}
  COMMENT "Subsetting the fonts to the game's characters"
  VERBATIM)
add_custom_target(tdwebfonts DEPENDS "${CMAKE_BINARY_DIR}/fonts.stamp")
add_dependencies(towerdefense tdwebfonts)

file(GLOB_RECURSE td_web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set(td_web_page "${CMAKE_SOURCE_DIR}/web/shell.html" "${CMAKE_SOURCE_DIR}/web/pre.js")
target_link_options(towerdefense PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sMINIFY_HTML=0
  -lopenal -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${TD_WEB_FONTS}@/fonts")
set_target_properties(towerdefense PROPERTIES
  OUTPUT_NAME index SUFFIX ".html"
  LINK_DEPENDS "${td_web_page};${td_web_assets};${CMAKE_BINARY_DIR}/fonts.stamp")
