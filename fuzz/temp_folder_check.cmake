# Replays a fuzz target's seeds with TMPDIR set to a folder of the test's
# own, and fails when the target left anything behind there. With
# NO_FOLDER=ON, TMPDIR names a file instead, where no folder can be made: the
# target must stop with a failure and remove nothing.
#   cmake -DTARGET=<program> -DCORPUS=<seed folder> -DWORK=<scratch folder> [-DNO_FOLDER=ON]
#         -P temp_folder_check.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/tmp")
if(NOT NO_FOLDER)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "TMPDIR=${WORK}/tmp" "${TARGET}" "${CORPUS}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the replay failed: ${rc}")
  endif()
  file(GLOB_RECURSE left LIST_DIRECTORIES true "${WORK}/tmp/*")
  if(left)
    message(FATAL_ERROR "the replay left ${left} behind")
  endif()
else()
  file(WRITE "${WORK}/keep.txt" "kept")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "TMPDIR=${WORK}/keep.txt" "${TARGET}" "${CORPUS}"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    message(FATAL_ERROR "the replay ran without a folder of its own")
  endif()
  if(NOT EXISTS "${WORK}/keep.txt")
    message(FATAL_ERROR "the replay without a folder of its own removed ${WORK}/keep.txt")
  endif()
endif()
file(REMOVE_RECURSE "${WORK}")
