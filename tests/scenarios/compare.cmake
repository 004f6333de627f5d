# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Plays SCENARIO through REPLAY and fails unless the output equals the
# .expected file beside it, line for line.
string(REGEX REPLACE "\\.scn$" ".expected" expected_file "${SCENARIO}")
execute_process(COMMAND "${REPLAY}" "${SCENARIO}"
    OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "replay exited with ${result}: ${errors}")
endif()
file(READ "${expected_file}" expected)
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "output differs from ${expected_file}\n--- expected\n${expected}--- actual\n${actual}")
endif()
