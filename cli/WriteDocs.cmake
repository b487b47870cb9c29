# Writes the manual page and the shell completions of the levycalc command
# into DIR, each as the command prints it:
#   cmake -DLEVYCALC=path/to/levycalc -DDIR=out -P WriteDocs.cmake
# LEVYCALC is a list when an emulator runs the command: its words, then the
# command.
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${LEVYCALC} --manual OUTPUT_FILE ${DIR}/levycalc.1 COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${LEVYCALC} --completion bash OUTPUT_FILE ${DIR}/levycalc.bash COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${LEVYCALC} --completion zsh OUTPUT_FILE ${DIR}/_levycalc COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${LEVYCALC} --completion fish OUTPUT_FILE ${DIR}/levycalc.fish COMMAND_ERROR_IS_FATAL ANY)
