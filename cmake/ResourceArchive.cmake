# Resources.zip: Resources/res_game packed into one zip archive, as a phone's
# package holds it (`plindor --res build/<preset>/Resources.zip`). The files
# go in in name order with one fixed time, so the same resources give the
# same archive byte for byte.
file(GLOB_RECURSE _resource_files CONFIGURE_DEPENDS LIST_DIRECTORIES false
     RELATIVE ${PLINDOR_RESOURCE_DIR} ${PLINDOR_RESOURCE_DIR}/res_game/*)
list(SORT _resource_files)
list(JOIN _resource_files "\n" _resource_list)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/Resources.files CONTENT "${_resource_list}\n")
list(TRANSFORM _resource_files PREPEND ${PLINDOR_RESOURCE_DIR}/ OUTPUT_VARIABLE _resource_paths)
set(PLINDOR_RESOURCE_ZIP ${CMAKE_BINARY_DIR}/Resources.zip)
add_custom_command(
  OUTPUT ${PLINDOR_RESOURCE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${PLINDOR_RESOURCE_ZIP} --format=zip "--mtime=2000-01-01 00:00:00 UTC"
          --files-from=${CMAKE_BINARY_DIR}/Resources.files
  WORKING_DIRECTORY ${PLINDOR_RESOURCE_DIR}
  DEPENDS ${_resource_paths} ${CMAKE_BINARY_DIR}/Resources.files
  COMMENT "Packing Resources/res_game into Resources.zip"
  VERBATIM)
add_custom_target(plindor_resources_zip ALL DEPENDS ${PLINDOR_RESOURCE_ZIP})
