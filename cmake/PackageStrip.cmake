# Run by cpack once the package's files are staged: strips every ELF file as Debian's dh_strip
# does, the symbols and the compiler's .comment and .note sections with them.
if(NOT CPACK_ORVEX_STRIP)
    message(FATAL_ERROR "no strip program was found when the build tree was configured")
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
    file(READ ${file} magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(
            COMMAND ${CPACK_ORVEX_STRIP} --remove-section=.comment --remove-section=.note ${file}
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "${CPACK_ORVEX_STRIP} could not strip ${file}")
        endif()
    endif()
endforeach()
