# Checks of the build itself (label "build") and of the formatting (label "style").
#
# A probe compiles tests/layering/probe.cpp with exactly the include path of one
# library and one header: headers across a forbidden edge must fail with the
# reason we expect (not found, or refused by a poison header), and the allowed
# ones must compile, so a probe cannot pass by failing for another reason.


# zg_probe(<name> <library> <header as written in #include> <MISSING|POISON|COMPILES>)
function(zg_probe name library header expect)
  add_test(NAME build.${name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
      "-I$<JOIN:$<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>,;-I>"
      "-DZG_PROBE=${header}" ${CMAKE_SOURCE_DIR}/tests/layering/probe.cpp
    COMMAND_EXPAND_LISTS)
  set_tests_properties(build.${name} PROPERTIES LABELS build TIMEOUT 60)
  string(REGEX REPLACE "[<>\"]" "" bare "${header}")
  string(REPLACE "." "\\." bare "${bare}")
  if(expect STREQUAL "MISSING")
    # GCC: "fatal error: a/b.h: No such file or directory"; clang: "'a/b.h' file not found"
    set_tests_properties(build.${name} PROPERTIES PASS_REGULAR_EXPRESSION
      "${bare}'?:? (No such file or directory|file not found)")
  elseif(expect STREQUAL "POISON")
    set_tests_properties(build.${name} PROPERTIES PASS_REGULAR_EXPRESSION
      "<${bare}> is outside this layer")
  elseif(NOT expect STREQUAL "COMPILES")
    message(FATAL_ERROR "zg_probe(${name}): unknown expectation ${expect}")
  endif()
endfunction()

zg_probe(GameCannotIncludeSdl game "<SDL2/SDL.h>" POISON)
zg_probe(GameCannotIncludeSqlite game "<sqlite3.h>" POISON)
zg_probe(GameCannotIncludeABackend game "\"backends/headless/HeadlessPlatform.h\"" MISSING)
zg_probe(GameCannotIncludeTheContent game "\"content/scenes/Scenes.h\"" MISSING)
zg_probe(EngineCannotIncludeTheGame engine "\"game/shell/SceneNames.h\"" MISSING)
zg_probe(EngineCannotIncludeSdlTtf engine "<SDL2/SDL_ttf.h>" POISON)
zg_probe(RulesCannotIncludeTheEngine game_rules "\"engine/util/Log.h\"" MISSING)
zg_probe(RulesCannotIncludeAThirdPartyLibrary game_rules "<nlohmann/json.hpp>" POISON)
zg_probe(ContentCannotIncludeTheApp content "\"app/Options.h\"" MISSING)
zg_probe(HeadlessCannotIncludeTheGame backend_headless "\"game/shell/SceneNames.h\"" MISSING)
zg_probe(ServerCannotIncludeTheEngine server_core "\"engine/util/Log.h\"" MISSING)
zg_probe(ServerCannotIncludeTheGame server_core "\"game/shell/SceneNames.h\"" MISSING)
zg_probe(ServerCannotIncludeABackend server_core "\"backends/common/SqlitePrefStore.h\"" MISSING)
zg_probe(ServerCannotIncludeSdl server_core "<SDL2/SDL.h>" POISON)
zg_probe(ServerCanIncludeTheRules server_core "\"game/rules/Board.h\"" COMPILES)
zg_probe(GameCanIncludeTheEngine game "\"engine/util/Log.h\"" COMPILES)
zg_probe(ContentCanIncludeTheGame content "\"game/shell/SceneNames.h\"" COMPILES)

add_test(NAME style.format COMMAND ${CMAKE_SOURCE_DIR}/scripts/format --check)
set_tests_properties(style.format PROPERTIES LABELS style TIMEOUT 120)

add_test(NAME build.NoIncludeThroughParentFolders
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/NoParentIncludes.cmake)
set_tests_properties(build.NoIncludeThroughParentFolders PROPERTIES LABELS build TIMEOUT 60)
