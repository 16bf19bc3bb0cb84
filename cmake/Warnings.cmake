# Warnings for the project's own targets only (third-party headers are SYSTEM).
#   plindor_warnings       the engine, the game, the hosts, the tools, the benchmarks
#   plindor_test_warnings  the test suites: the same set without -Wshadow and
#                          -Wconversion, because tests hand deliberately
#                          out-of-range values to enums to check that bad input
#                          is answered safely, and fixtures reuse short names
# PLINDOR_WERROR turns every one of them into an error (tools/test, CI).
option(PLINDOR_WERROR "Treat the project's warnings as errors" OFF)

set(_plindor_common_warnings -Wall -Wextra -Wno-unused-parameter -Wpedantic
    $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast -Woverloaded-virtual -Wnon-virtual-dtor>)
# clang's -Wconversion also takes in sign changes, which gcc leaves out for
# C++; both compilers are held to the same rule.
set(_plindor_strict_warnings -Wshadow -Wconversion $<$<CXX_COMPILER_ID:Clang>:-Wno-sign-conversion>)
if(PLINDOR_WERROR)
  list(APPEND _plindor_common_warnings -Werror)
endif()

add_library(plindor_warnings INTERFACE)
target_compile_options(plindor_warnings INTERFACE
  "$<$<CXX_COMPILER_ID:GNU,Clang>:${_plindor_common_warnings};${_plindor_strict_warnings}>")

add_library(plindor_test_warnings INTERFACE)
target_compile_options(plindor_test_warnings INTERFACE
  "$<$<CXX_COMPILER_ID:GNU,Clang>:${_plindor_common_warnings}>")
