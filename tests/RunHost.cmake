# Runs the sample host HOST in FOLDER, emptied first.
file(REMOVE_RECURSE ${FOLDER})
execute_process(COMMAND ${HOST} ${FOLDER} COMMAND_ERROR_IS_FATAL ANY)
