# The game-backend service (server/): its library, the zarnel-gems-server
# program, its tests (label "server") and its fuzzer. The library links the
# rules model and its own third-party libraries, nothing of the engine, the
# game, the content or the backends (see cmake/Layers.cmake).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
find_package(OpenSSL REQUIRED)

zg_sources(SERVER_SRC server EXCLUDE server/main)
zg_library(server_core ROOT server SOURCES ${SERVER_SRC} GUARD DISPLAY
  LINKS game_rules nlohmann_json::nlohmann_json SQLite::SQLite3 PkgConfig::LIBPQ OpenSSL::Crypto
        Threads::Threads)

file(GLOB SERVER_MAIN_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/server/main/*.cpp)
add_executable(zarnel-gems-server ${SERVER_MAIN_SRC})
target_compile_options(zarnel-gems-server PRIVATE ${ZG_WARNINGS})
target_link_libraries(zarnel-gems-server PRIVATE server_core PkgConfig::HTTPLIB)
target_compile_definitions(zarnel-gems-server PRIVATE ZG_VERSION="${PROJECT_VERSION}")
install(TARGETS zarnel-gems-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(ZG_TESTS)
  file(GLOB_RECURSE SERVER_TEST_SRC CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/server/*.cpp)
  add_executable(test_server ${SERVER_TEST_SRC})
  target_compile_options(test_server PRIVATE ${ZG_WARNINGS})
  target_include_directories(test_server PRIVATE ${ZG_INCLUDE_ROOTS}/tests)
  target_link_libraries(test_server PRIVATE server_core GTest::gtest_main PkgConfig::HTTPLIB)
  target_compile_definitions(test_server PRIVATE
    ZG_SERVER_EXE="$<TARGET_FILE:zarnel-gems-server>" ZG_GAME_EXE="$<TARGET_FILE:zarnel-gems>"
    ZG_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(test_server zarnel-gems-server zarnel-gems)
  gtest_discover_tests(test_server DISCOVERY_TIMEOUT 60 PROPERTIES LABELS server TIMEOUT 180)
endif()

# The request handler's fuzzer (fuzz/fuzz_server.cpp): under libFuzzer with ZG_FUZZ, and in the
# test build replaying its seed corpus (fuzz/corpus/server) as the test fuzz.server.
if(ZG_FUZZ)
  add_executable(fuzz_server fuzz/fuzz_server.cpp)
  target_link_options(fuzz_server PRIVATE -fsanitize=fuzzer)
elseif(ZG_TESTS)
  add_executable(fuzz_server fuzz/fuzz_server.cpp fuzz/ReplayMain.cpp)
  add_test(NAME fuzz.server COMMAND fuzz_server ${CMAKE_SOURCE_DIR}/fuzz/corpus/server)
  set_tests_properties(fuzz.server PROPERTIES LABELS "unit;server" TIMEOUT 120)
endif()
if(ZG_FUZZ OR ZG_TESTS)
  target_compile_options(fuzz_server PRIVATE ${ZG_WARNINGS})
  target_include_directories(fuzz_server PRIVATE ${ZG_INCLUDE_ROOTS}/fuzz)
  target_link_libraries(fuzz_server PRIVATE server_core)
endif()

# The benchmarks' data maker (bench/server/run uses it).
add_executable(bench_server_data bench/server/data.cpp)
target_compile_options(bench_server_data PRIVATE ${ZG_WARNINGS})
target_link_libraries(bench_server_data PRIVATE server_core)
