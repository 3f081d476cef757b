# Fails when a C++ file of ours is not formatted as .clang-format says; lists the files that
# differ (run `clang-format -i FILE` on them). -DFORMAT=clang-format -DROOT=source tree.
set(files)
foreach(dir app bench cloud engine game scenes tests tools adnet)
  file(GLOB_RECURSE found "${ROOT}/${dir}/*.cpp" "${ROOT}/${dir}/*.h")
  list(APPEND files ${found})
endforeach()
# The include checker's fixture keeps its lines where its expected output says they are.
list(FILTER files EXCLUDE REGEX "/tests/tools/check-includes-fixture/")
set(unformatted)
foreach(file IN LISTS files)
  execute_process(COMMAND ${FORMAT} --dry-run -Werror --style=file ${file}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    file(RELATIVE_PATH name ${ROOT} ${file})
    list(APPEND unformatted ${name})
  endif()
endforeach()
list(LENGTH files count)
if(unformatted)
  list(JOIN unformatted "\n  " listed)
  message(FATAL_ERROR "not formatted as .clang-format says (clang-format -i fixes them):\n  ${listed}")
endif()
message(STATUS "${count} files formatted as .clang-format says")
