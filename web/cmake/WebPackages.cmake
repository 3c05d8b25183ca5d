# The browser build's stand-ins for the desktop packages (emcmake cmake; see scripts/web).
#
# Emscripten looks for packages only inside its own sysroot. The header-only libraries (GLM,
# nlohmann JSON) come from the host's /usr/include through links in the build folder, so the
# host's C library headers never get onto the include path; OpenSSL becomes our own small AES,
# MD5 and Base64 behind the few EVP calls the save cipher makes. The find modules in this
# folder hand those out under the desktop's target names.
set(TD_BUILD_TESTS OFF CACHE BOOL "Build the test suite" FORCE)
set(TD_BUILD_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")

# The desktop's window, GL loader and sound libraries have no place here (the canvas, WebGL2 and
# Emscripten's OpenAL take theirs, see WebTargets.cmake); the host's pkg-config would find the
# host's epoxy, and the sysroot's SDL2 package would want to download a port.
set(CMAKE_DISABLE_FIND_PACKAGE_SDL2 TRUE)
set(CMAKE_DISABLE_FIND_PACKAGE_OpenAL TRUE)
set(CMAKE_DISABLE_FIND_PACKAGE_PkgConfig TRUE)

set(TD_WEB_HOST_INCLUDE "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${TD_WEB_HOST_INCLUDE}")
foreach(dir glm nlohmann)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the desktop packages first (scripts/packages.txt)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${TD_WEB_HOST_INCLUDE}/${dir}" SYMBOLIC)
endforeach()

# Headers that stand in for epoxy (WebGL2 is GLES 3.0), OpenAL Soft's extension header and
# OpenSSL's EVP interface.
set(TD_WEB_SHIM_INCLUDE "${CMAKE_CURRENT_LIST_DIR}/../include")
# stb sits in /usr/include/stb; emcc warns about every absolute include path.
add_compile_options(-Wno-absolute-paths)
add_link_options(-Wno-absolute-paths)
# emcc's JavaScript passes need acorn, which Debian keeps where this node does not look.
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env NODE_PATH=/usr/share/nodejs)
# Exceptions on: a damaged store or data file is caught and reported as on the desktop,
# rather than aborting the page.
add_compile_options(-fexceptions)
# libc++ 13 has C++20 coroutines under std::experimental (see web/include/coroutine).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# -O2 without debug information, which would triple the download; no link-time optimisation.
foreach(lang C CXX)
  set(CMAKE_${lang}_FLAGS_RELWITHDEBINFO "-O2 -DNDEBUG")
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_RELWITHDEBINFO "-O2")
