# The browser build, with Debian's emscripten (emcmake cmake ...; scripts/web
# drives it). The same engine, rules, game and content sources as the desktop;
# the backends are backends/web (the page) and the headless ones (the
# scenario runner as wasm, run by node).
#
# Outputs, in <build>/:
#   zarnel-gems-web.js/.wasm      the page's game (MODULARIZE, createZarnelGems)
#   zarnel-gems-runner.js/.wasm   the scenario runner for node (files through NODERAWFS)
#   assets/                       the text table and the sounds (synthesised by a host build
#                                 of tools/gen_sounds); for the runner, the fonts and their
#                                 hinted metrics (a host build of tools/gen_font_metrics)
#
# The toolchain is clang 14 with libc++ 13: see DESIGN.md for what that accepts.

set(ZG_WEB ON)
# Debian's emscripten finds its node modules (acorn) only through NODE_PATH.
set(ZG_WEB_ENV ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER ${ZG_WEB_ENV})
set(CMAKE_CXX_LINKER_LAUNCHER ${ZG_WEB_ENV})
option(ZG_WEB_EXCEPTIONS "Let the page catch C++ exceptions (a larger wasm)" OFF)

# Header-only libraries from Debian, seen through a folder of their own so
# that none of the host's other headers (glibc's) leak into the wasm build.
set(ZG_WEB_THIRD_PARTY ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${ZG_WEB_THIRD_PARTY})
foreach(dir nlohmann fmt stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/web installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${ZG_WEB_THIRD_PARTY}/${dir} SYMBOLIC)
endforeach()
set(ZG_WEB_STB_DIR ${ZG_WEB_THIRD_PARTY}/stb)

add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${ZG_WEB_THIRD_PARTY})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
add_library(fmt_header_only INTERFACE)
target_include_directories(fmt_header_only SYSTEM INTERFACE ${ZG_WEB_THIRD_PARTY})
target_compile_definitions(fmt_header_only INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS fmt_header_only)

# libc++ 13 has its coroutines only under std::experimental, which clang 14
# calls deprecated; engine/time/Coroutine.h picks it on purpose.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The poison headers of the lower layers look nlohmann and fmt up here.
list(APPEND CMAKE_INCLUDE_PATH ${ZG_WEB_THIRD_PARTY})
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)

# zg_web_targets(): everything past the shared libraries; called by the
# top-level CMakeLists once backend_common is defined.
macro(zg_web_targets)
  # The rules run every turn (and the bot many times a turn): speed before size
  # there. emcc's size levels also turn off inlining, which costs them most.
  # Out of the link-time optimisation too: that runs at the link's -Oz over
  # every library it is given and undid the -O2 here (a turn cost 1.5-1.9 times
  # native with the rules in it, 1.1-1.2 without; the wasm grows by 2 KB).
  target_compile_options(game_rules PRIVATE -O2 -finline-functions -fno-lto)

  zg_sources(HEADLESS_SRC backends/headless)
  zg_library(backend_headless ROOT backends/headless SOURCES ${HEADLESS_SRC} LINKS engine)

  zg_sources(WEB_SRC backends/web)
  zg_library(backend_web ROOT backends/web SOURCES ${WEB_SRC} LINKS engine backend_common
    backend_headless)

  # The data the game reads at run time: the text table and the synthesised
  # sounds. The generator runs on the build machine, so it is built with the
  # host's compiler.
  set(ZG_ASSETS_OUT ${CMAKE_BINARY_DIR}/assets)
  find_program(ZG_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(ZG_HOST_GEN_SOUNDS ${CMAKE_BINARY_DIR}/host/gen_sounds)
  add_custom_command(OUTPUT ${ZG_HOST_GEN_SOUNDS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${ZG_HOST_CXX} -std=c++20 -O2 -o ${ZG_HOST_GEN_SOUNDS}
            ${CMAKE_SOURCE_DIR}/tools/gen_sounds.cpp
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_sounds.cpp
    COMMENT "Building the sound generator for the build machine")
  set(ZG_SOUND_STAMP ${ZG_ASSETS_OUT}/sounds/.stamp)
  add_custom_command(OUTPUT ${ZG_SOUND_STAMP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZG_ASSETS_OUT}/sounds
    COMMAND ${ZG_HOST_GEN_SOUNDS} ${ZG_ASSETS_OUT}/sounds
    COMMAND ${CMAKE_COMMAND} -E touch ${ZG_SOUND_STAMP}
    DEPENDS ${ZG_HOST_GEN_SOUNDS}
    COMMENT "Synthesising sound clips")
  add_custom_command(OUTPUT ${ZG_ASSETS_OUT}/GameText.tsv
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZG_ASSETS_OUT}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/GameText.tsv ${ZG_ASSETS_OUT}/
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/GameText.tsv
    COMMENT "Copying the text table")
  # The runner's text (backends/common/StbFont): the DejaVu faces, and beside each the
  # hinted metrics FreeType gives it, which stb_truetype cannot work out itself.
  set(ZG_HOST_FONT_METRICS ${CMAKE_BINARY_DIR}/host/gen_font_metrics)
  add_custom_command(OUTPUT ${ZG_HOST_FONT_METRICS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${ZG_HOST_CXX} -std=c++20 -O2 -I/usr/include/freetype2 -o ${ZG_HOST_FONT_METRICS}
            ${CMAKE_SOURCE_DIR}/tools/gen_font_metrics.cpp -lfreetype
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/gen_font_metrics.cpp
    COMMENT "Building the font metrics writer for the build machine")
  set(ZG_WEB_FONTS)
  foreach(font DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique)
    set(from /usr/share/fonts/truetype/dejavu/${font}.ttf)
    if(NOT EXISTS ${from})
      message(FATAL_ERROR "${from} is missing (scripts/web installs it)")
    endif()
    set(to ${ZG_ASSETS_OUT}/fonts/${font})
    add_custom_command(OUTPUT ${to}.ttf ${to}.metrics
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ZG_ASSETS_OUT}/fonts
      COMMAND ${CMAKE_COMMAND} -E copy ${from} ${to}.ttf
      COMMAND ${ZG_HOST_FONT_METRICS} ${from} ${CMAKE_SOURCE_DIR}/assets/GameText.tsv ${to}.metrics
      DEPENDS ${from} ${ZG_HOST_FONT_METRICS} ${CMAKE_SOURCE_DIR}/assets/GameText.tsv
      COMMENT "Writing the metrics of ${font}")
    list(APPEND ZG_WEB_FONTS ${to}.ttf ${to}.metrics)
  endforeach()
  add_custom_target(assets ALL DEPENDS ${ZG_SOUND_STAMP} ${ZG_ASSETS_OUT}/GameText.tsv
    ${ZG_WEB_FONTS})

  # Size first: the page's transfer before its first frame is mostly this wasm.
  set(ZG_WEB_LINK -Oz -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
      -sEXIT_RUNTIME=0)

  # The scenario runner, run by node: the native runner's commands and output,
  # built as the page is (no exception catching), so that it tests the same code.
  add_executable(zarnel-gems-runner
    app/main.cpp app/AccessCommands.cpp app/App.cpp app/AutoPlay.cpp app/Bot.cpp app/Commands.cpp
    app/ContrastCheck.cpp app/GameCommands.cpp
    app/Options.cpp
    app/ReplayFile.cpp app/ScenarioRunner.cpp app/Services.cpp app/Verify.cpp
    app/web/ServicesWasm.cpp)
  target_compile_options(zarnel-gems-runner PRIVATE ${ZG_WARNINGS})
  target_compile_definitions(zarnel-gems-runner PRIVATE ${ZG_APP_DEFINES})
  zg_include_root(zarnel-gems-runner app)
  target_link_libraries(zarnel-gems-runner PRIVATE content game backend_common backend_headless
    backend_web)
  target_link_options(zarnel-gems-runner PRIVATE ${ZG_WEB_LINK} -sNODERAWFS=1 -sSINGLE_FILE=1
    -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  add_dependencies(zarnel-gems-runner assets)

  # The page's game.
  set(ZG_WEB_GLUE ${CMAKE_SOURCE_DIR}/backends/web/glue.js)
  set(ZG_WEB_CANVAS ${CMAKE_SOURCE_DIR}/backends/web/canvas.js)
  set(ZG_WEB_NET ${CMAKE_SOURCE_DIR}/backends/web/net.js)
  set(ZG_WEB_ACCESS ${CMAKE_SOURCE_DIR}/backends/web/a11y.js)
  add_executable(zarnel-gems-web
    app/AccessCommands.cpp app/App.cpp app/Commands.cpp app/GameCommands.cpp app/ReplayFile.cpp
    app/Services.cpp
    app/web/WebMain.cpp)
  target_compile_options(zarnel-gems-web PRIVATE ${ZG_WARNINGS})
  zg_include_root(zarnel-gems-web app)
  target_link_libraries(zarnel-gems-web PRIVATE content game backend_common backend_headless
    backend_web)
  set(ZG_WEB_PAGE_LINK ${ZG_WEB_LINK} -sENVIRONMENT=web -sMODULARIZE=1
      -sEXPORT_NAME=createZarnelGems -sFILESYSTEM=1
      "-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
      "-sEXPORTED_RUNTIME_METHODS=ccall,FS,UTF8ToString,stringToUTF8,lengthBytesUTF8"
      "SHELL:--pre-js ${ZG_WEB_GLUE}" "SHELL:--pre-js ${ZG_WEB_CANVAS}"
      "SHELL:--pre-js ${ZG_WEB_NET}"
      "SHELL:--pre-js ${ZG_WEB_ACCESS}")
  if(ZG_WEB_EXCEPTIONS)
    target_compile_options(zarnel-gems-web PRIVATE -fexceptions)
    list(APPEND ZG_WEB_PAGE_LINK -fexceptions)
  endif()
  target_link_options(zarnel-gems-web PRIVATE ${ZG_WEB_PAGE_LINK})
  set_property(TARGET zarnel-gems-web APPEND PROPERTY LINK_DEPENDS ${ZG_WEB_GLUE} ${ZG_WEB_CANVAS}
    ${ZG_WEB_NET} ${ZG_WEB_ACCESS})
endmacro()
