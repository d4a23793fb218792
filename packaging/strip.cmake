# CPack's step before packing (CPACK_PRE_BUILD_SCRIPTS): strips the program as Debian's dh_strip
# does, debug symbols and the compilers' .comment and .note sections, in the staging tree.
file(GLOB_RECURSE bm_programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/${CPACK_BM_PROGRAM}")
if(NOT bm_programs)
  message(FATAL_ERROR "strip: no ${CPACK_BM_PROGRAM} in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS bm_programs)
  execute_process(COMMAND "${CPACK_BM_STRIP}" --remove-section=.comment --remove-section=.note --strip-unneeded
                          "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
