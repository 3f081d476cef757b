# Compiles a file that includes HEADER with the include folders INCLUDES ('|'-separated) of one
# library. EXPECT is "compiles", or "missing": the compiler must then fail because it cannot find
# HEADER, not for any other reason.
#   cmake -DCXX=<compiler> -DINCLUDES=<a|b> -DHEADER=<path> -DEXPECT=<compiles|missing>
#         -DWORK=<folder> -P LayerProbeTest.cmake
string(REPLACE "|" ";" folders "${INCLUDES}")
set(flags)
foreach(folder IN LISTS folders)
  list(APPEND flags -I${folder})
endforeach()
string(MAKE_C_IDENTIFIER "${HEADER}" name)
set(probe ${WORK}/${name}.cpp)
file(WRITE ${probe} "#include \"${HEADER}\"\n")
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${probe}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(EXPECT STREQUAL "compiles")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${HEADER} should compile here:\n${out}${err}")
  endif()
else()
  # GCC says "HEADER: No such file or directory", clang "'HEADER' file not found".
  string(FIND "${err}" "${HEADER}: No such file" gcc)
  string(FIND "${err}" "'${HEADER}' file not found" clang)
  if(status EQUAL 0 OR (gcc EQUAL -1 AND clang EQUAL -1))
    message(FATAL_ERROR "${HEADER} should be out of reach here (status ${status}):\n${out}${err}")
  endif()
endif()
