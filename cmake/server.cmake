# talmero-server, the score server of the board of the day: built when Debian's packages for it
# are there (libcpp-httplib-dev, nlohmann-json3-dev, libsqlite3-dev, libpq-dev); its tests, and
# those on a throwaway PostgreSQL where pg_virtualenv is installed.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB IMPORTED_TARGET cpp-httplib)
pkg_check_modules(SQLITE IMPORTED_TARGET sqlite3)
pkg_check_modules(LIBPQ IMPORTED_TARGET libpq)
find_package(nlohmann_json 3 QUIET)
if(NOT (HTTPLIB_FOUND AND SQLITE_FOUND AND LIBPQ_FOUND AND nlohmann_json_FOUND))
  message(STATUS "talmero-server is not built: it needs libcpp-httplib-dev, nlohmann-json3-dev, "
                 "libsqlite3-dev and libpq-dev (scripts/setup.sh)")
  return()
endif()

file(GLOB server_sources CONFIGURE_DEPENDS src/server/*.cpp)
list(FILTER server_sources EXCLUDE REGEX "talmero_server_main\\.cpp$")
add_library(talmero_server STATIC ${server_sources})
target_link_libraries(talmero_server PUBLIC talmero_rules PkgConfig::HTTPLIB PkgConfig::SQLITE
  PkgConfig::LIBPQ nlohmann_json::nlohmann_json Threads::Threads)
target_compile_definitions(talmero_server PUBLIC TALMERO_SERVER_VERSION="${PROJECT_VERSION}")

add_executable(talmero-server src/server/talmero_server_main.cpp)
target_link_libraries(talmero-server PRIVATE talmero_server)
target_compile_definitions(talmero-server PRIVATE
  TALMERO_SERVER_SITE_DIR="${CMAKE_SOURCE_DIR}/build-web/site"
  TALMERO_SERVER_LEXICON_DIR="${TALMERO_GAME_DIR}")
set_target_properties(talmero-server PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TALMERO_GAME_DIR})

# The tests' own player of daily games, for the tests, the load test and trying it by hand.
add_library(talmero_daily_games STATIC tests/server/daily_game.cpp tests/support/board_paths.cpp)
target_include_directories(talmero_daily_games PUBLIC tests)
target_link_libraries(talmero_daily_games PUBLIC talmero_rules)
add_executable(talmero-daily-game tests/server/daily_game_main.cpp)
target_link_libraries(talmero-daily-game PRIVATE talmero_daily_games)

if(TALMERO_TESTS)
  # Under ThreadSanitizer the HTTP library's own accesses are left out (tests/server/tsan.supp).
  set(server_test_environment "")
  if(TALMERO_SANITIZE MATCHES "thread")
    set(server_test_environment
      "TSAN_OPTIONS=halt_on_error=1 suppressions=${CMAKE_SOURCE_DIR}/tests/server/tsan.supp")
  endif()
  file(GLOB server_tests CONFIGURE_DEPENDS tests/server/*_test.cpp)
  talmero_test_program(test_server LABEL server
    SOURCES ${server_tests} tests/server/server_fixture.cpp tests/server/server_process.cpp
    LIBRARIES talmero_server talmero_daily_games
    DEPENDS talmero-server talmero_lexicons talmero
    FILTER "-*/Postgres"  # those run in server_postgresql, below
    ENVIRONMENT ${server_test_environment})
  # The same tests on PostgreSQL: a throwaway cluster that pg_virtualenv starts and drops.
  find_program(PG_VIRTUALENV pg_virtualenv)
  if(PG_VIRTUALENV)
    add_test(NAME server_postgresql
      COMMAND sh ${CMAKE_SOURCE_DIR}/tests/server/throwaway_postgres.sh ${PG_VIRTUALENV}
              env TALMERO_TEST_POSTGRES=1 $<TARGET_FILE:test_server>
              --gtest_filter=*/Postgres*)
    set_tests_properties(server_postgresql PROPERTIES LABELS "server;postgresql" TIMEOUT 300
      ENVIRONMENT "${server_test_environment}")
  else()
    message(STATUS "pg_virtualenv is not installed: the server's PostgreSQL tests are left out")
  endif()
endif()

# The load test's client (bench/server_load.sh runs it beside the server).
add_executable(server_load bench/server_load.cpp)
target_link_libraries(server_load PRIVATE talmero_daily_games PkgConfig::HTTPLIB
  nlohmann_json::nlohmann_json Threads::Threads)
