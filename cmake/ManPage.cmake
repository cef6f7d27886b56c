# Writes corvexa-cli's manual page: the template with its COMMANDS section as the program itself
# prints it from its command declarations, so that the page lists every command and option.
#   cmake -DCLI=corvexa-cli -DTEMPLATE=corvexa-cli.1.in -DOUTPUT=corvexa-cli.1 -P ManPage.cmake
execute_process(COMMAND ${CLI} help --man OUTPUT_VARIABLE commands RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR commands STREQUAL "")
    message(FATAL_ERROR "${CLI} help --man did not answer (${status})")
endif()
file(READ ${TEMPLATE} page)
string(REPLACE "@CORVEXA_CLI_COMMANDS@\n" "${commands}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
