# The browser build (Emscripten): the libraries built by scripts/web_setup.sh, Debian's header-only
# libraries, and the engine sources that have a browser counterpart left out.

set(PLUMBIX_WASM_DEPS "$ENV{PLUMBIX_WASM_DEPS}" CACHE PATH "Prefix of the wasm libraries built by scripts/web_setup.sh")
if(NOT EXISTS "${PLUMBIX_WASM_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "PLUMBIX_WASM_DEPS (${PLUMBIX_WASM_DEPS}) lacks the wasm libraries: run scripts/web_setup.sh")
endif()

# Header-only libraries and the GL prototypes header, from the host's Debian packages, through links
# so that no other host header becomes visible.
set(PLUMBIX_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${PLUMBIX_HOST_HEADERS}/GL)
foreach(item glm nlohmann GL/glcorearb.h)
  if(NOT EXISTS ${PLUMBIX_HOST_HEADERS}/${item})
    file(CREATE_LINK /usr/include/${item} ${PLUMBIX_HOST_HEADERS}/${item} SYMBOLIC)
  endif()
endforeach()

# Emscripten's libc++ keeps the coroutine support under std::experimental.
set(PLUMBIX_WEB_COMPAT ${CMAKE_BINARY_DIR}/web-compat)
if(NOT EXISTS /usr/share/emscripten/cache/sysroot/include/c++/v1/coroutine)
  file(WRITE ${PLUMBIX_WEB_COMPAT}/coroutine "#pragma once\n#include <experimental/coroutine>\nnamespace std {\nusing std::experimental::coroutine_handle;\nusing std::experimental::coroutine_traits;\nusing std::experimental::noop_coroutine;\nusing std::experimental::suspend_always;\nusing std::experimental::suspend_never;\n}\n")
endif()

add_library(plumbix_web_deps INTERFACE)
target_include_directories(plumbix_web_deps SYSTEM INTERFACE ${PLUMBIX_WEB_COMPAT} ${PLUMBIX_HOST_HEADERS}
  ${PLUMBIX_WASM_DEPS}/include ${PLUMBIX_WASM_DEPS}/include/freetype2 ${PLUMBIX_WASM_DEPS}/include/bullet)
foreach(lib png z freetype BulletDynamics BulletCollision LinearMath)
  target_link_libraries(plumbix_web_deps INTERFACE ${PLUMBIX_WASM_DEPS}/lib/lib${lib}.a)
endforeach()
# Jobs run inline: see engine/jobs/jobs.cpp.
target_compile_definitions(plumbix_web_deps INTERFACE PLUMBIX_JOBS_INLINE_ONLY=1)

# Everything compiles for wasm with 128-bit SIMD; exceptions are caught as on the desktop.
add_compile_options(-msimd128 -fexceptions -Wno-potentially-evaluated-expression -Wno-deprecated-experimental-coroutine
  "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/web_compat.h")
add_link_options(-fexceptions)

# Engine sources of the desktop platform (SDL window, events and text input, the SDL2_mixer sound
# output, EGL, the window and headless loops): the browser has its own (engine/platform/web_canvas,
# engine/audio/web_audio_backend).
function(plumbix_web_filter_sources var)
  set(list ${${var}})
  list(FILTER list EXCLUDE REGEX "/engine/platform/sdl_[^/]*\\.cpp$")
  list(FILTER list EXCLUDE REGEX "/engine/audio/mixer_audio_backend\\.cpp$")
  list(FILTER list EXCLUDE REGEX "/engine/render/egl_offscreen\\.cpp$")
  list(FILTER list EXCLUDE REGEX "/engine/platform/frame_loop\\.cpp$")
  set(${var} ${list} PARENT_SCOPE)
endfunction()
