# Shared build helpers.

# Collects the .cpp files of a source folder (recursively); new files are picked up on the next build.
function(plumbix_glob_sources out folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(plumbix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(PLUMBIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(PLUMBIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(PLUMBIX_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Object libraries pass their objects only to direct users, so executables name both layers.
function(plumbix_link_game target)
  target_link_libraries(${target} PRIVATE plumbix_game plumbix_engine)
endfunction()

# Fuzzing: instrument every object for coverage; the fuzz targets add the libFuzzer driver.
# clang 14's function-type check cannot emit some lambdas' prologue data ("Cannot represent a
# difference across sections"), so it is left out.
if(PLUMBIX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Headers nearly every file includes (the asset field tables pull in the JSON library), compiled once
# per target.
set(PLUMBIX_PCH_HEADERS <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <algorithm> <functional>
    <memory> <string> <vector>)
function(plumbix_precompile target)
  target_precompile_headers(${target} PRIVATE ${PLUMBIX_PCH_HEADERS} ${ARGN})
endfunction()
