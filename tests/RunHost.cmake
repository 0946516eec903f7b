# Runs the sample host HOST as a user might: from another folder, on a relative path, and twice. FOLDER is emptied first.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER}/home)
set(ENV{HOME} ${FOLDER}/home)

foreach(run first second)
    execute_process(COMMAND ${HOST} --verbose "my tour" WORKING_DIRECTORY ${FOLDER} OUTPUT_VARIABLE ${run}
        ECHO_OUTPUT_VARIABLE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(NOT first STREQUAL second)
    message(FATAL_ERROR "The second run in the same folder showed something else.")
endif()

file(GLOB left RELATIVE ${FOLDER} ${FOLDER}/* ${FOLDER}/home/*)
if(NOT left STREQUAL "home;my tour")
    message(FATAL_ERROR "The host wrote outside its folder: ${left}")
endif()
