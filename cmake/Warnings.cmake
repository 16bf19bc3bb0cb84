# Warnings for the project's own targets only (third-party headers are SYSTEM).
add_library(plindor_warnings INTERFACE)
target_compile_options(plindor_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wno-unused-parameter>)
