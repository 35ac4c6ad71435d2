# Include scopes for the project's libraries.
#
# Every library sees only its own folder and the folders of the libraries it
# links, under their usual spelling ("engine/...", "game/...", "backends/sdl/...").
# The build tree holds one include root per library folder, made of a single
# symbolic link:
#
#   <build>/include/engine/engine           -> <source>/engine
#   <build>/include/game_rules/game/rules   -> <source>/game/rules
#   <build>/include/backends_sdl/backends/sdl -> <source>/backends/sdl
#
# A library publishes its root, so linking a library is what makes its headers
# visible; a header across a forbidden edge is simply not found.
#
# Headers installed in the system's own include folder (SDL2/SDL.h, sqlite3.h)
# are visible to everyone, so the layers below the backends also get a folder
# of "poison" headers first on their include path: one per header of SDL2,
# SQLite and emscripten, each an #error. The rules library gets a second one
# for the third-party libraries it must not use either. The service (server/)
# keeps its own SQLite store, so its folder refuses only SDL2 and emscripten.

set(ZG_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)
set(ZG_POISON_PLATFORM ${CMAKE_BINARY_DIR}/poison/platform)
set(ZG_POISON_THIRD_PARTY ${CMAKE_BINARY_DIR}/poison/third_party)
set(ZG_POISON_DISPLAY ${CMAKE_BINARY_DIR}/poison/display)

# zg_include_root(<target> <folder>): <target> and whoever links it see <folder>.
function(zg_include_root target folder)
  string(REPLACE "/" "_" scope ${folder})
  set(root ${ZG_INCLUDE_ROOTS}/${scope})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

function(zg_poison_header dir name why)
  file(CONFIGURE OUTPUT ${dir}/${name}
    CONTENT "#error \"<${name}> is outside this layer: ${why} (see CONTRIBUTING.md)\"\n")
endfunction()

function(zg_make_poison)
  set(platform "only backends/ may use SDL, SQLite or the browser")
  set(display "the service has no window, sound or browser")
  foreach(dir ${SDL2_INCLUDE_DIRS} ${SDL2_TTF_INCLUDE_DIRS} ${SDL2_MIXER_INCLUDE_DIRS})
    if(dir MATCHES "/SDL2$")
      file(GLOB headers RELATIVE ${dir} ${dir}/*.h)
      foreach(h ${headers})
        zg_poison_header(${ZG_POISON_PLATFORM} ${h} "${platform}")
        zg_poison_header(${ZG_POISON_PLATFORM} SDL2/${h} "${platform}")
        zg_poison_header(${ZG_POISON_DISPLAY} ${h} "${display}")
        zg_poison_header(${ZG_POISON_DISPLAY} SDL2/${h} "${display}")
      endforeach()
    endif()
  endforeach()
  foreach(h sqlite3.h sqlite3ext.h)
    zg_poison_header(${ZG_POISON_PLATFORM} ${h} "${platform}")
  endforeach()
  foreach(h emscripten.h emscripten/emscripten.h emscripten/html5.h emscripten/bind.h
            emscripten/val.h emscripten/fetch.h)
    zg_poison_header(${ZG_POISON_PLATFORM} ${h} "${platform}")
    zg_poison_header(${ZG_POISON_DISPLAY} ${h} "${display}")
  endforeach()

  set(std "the rules use the standard library only")
  foreach(lib nlohmann/json.hpp fmt/format.h)
    find_path(dir NAMES ${lib} NO_CACHE)
    get_filename_component(lib ${lib} DIRECTORY)
    if(dir)
      file(GLOB headers RELATIVE ${dir} ${dir}/${lib}/*.h ${dir}/${lib}/*.hpp)
      foreach(h ${headers})
        zg_poison_header(${ZG_POISON_THIRD_PARTY} ${h} "${std}")
      endforeach()
    endif()
    unset(dir)
  endforeach()
endfunction()
zg_make_poison()

# zg_library(<target> ROOT <folder> SOURCES <files...> [LINKS <libraries...>]
#            [GUARD PLATFORM|STD_ONLY|DISPLAY])
# A static library with its own include root. GUARD PLATFORM refuses SDL,
# SQLite and emscripten headers; STD_ONLY also refuses the third-party ones;
# DISPLAY refuses SDL and emscripten only.
function(zg_library target)
  cmake_parse_arguments(A "" "ROOT;GUARD" "SOURCES;LINKS" ${ARGN})
  add_library(${target} STATIC ${A_SOURCES})
  target_compile_options(${target} PRIVATE ${ZG_WARNINGS})
  zg_include_root(${target} ${A_ROOT})
  if(A_LINKS)
    target_link_libraries(${target} PUBLIC ${A_LINKS})
  endif()
  if(A_GUARD STREQUAL "STD_ONLY")
    target_include_directories(${target} BEFORE PRIVATE ${ZG_POISON_PLATFORM}
                                                        ${ZG_POISON_THIRD_PARTY})
  elseif(A_GUARD STREQUAL "PLATFORM")
    target_include_directories(${target} BEFORE PRIVATE ${ZG_POISON_PLATFORM})
  elseif(A_GUARD STREQUAL "DISPLAY")
    target_include_directories(${target} BEFORE PRIVATE ${ZG_POISON_DISPLAY})
  elseif(A_GUARD)
    message(FATAL_ERROR "zg_library(${target}): unknown GUARD ${A_GUARD}")
  endif()
endfunction()

# zg_sources(<out> <folder>... [EXCLUDE <folder>...]): the .cpp files below the
# folders. A folder still being written gives an empty file, so its target builds.
function(zg_sources out)
  cmake_parse_arguments(A "" "" "EXCLUDE" ${ARGN})
  set(files)
  foreach(dir ${A_UNPARSED_ARGUMENTS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  foreach(dir ${A_EXCLUDE})
    list(FILTER files EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/")
  endforeach()
  if(NOT files)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zg_empty.cpp CONTENT "")
    set(files ${CMAKE_BINARY_DIR}/zg_empty.cpp)
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()
