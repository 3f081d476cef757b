# Writes the desktop entry from its template with Exec naming the binary by its absolute path,
# so the entry starts the game even when the install's bin folder is not on the session's PATH.
# Used at configure time (the build tree's entry) and at install time (the prefix is known only
# then: `cmake --install --prefix` and cpack choose it).
function(tenfold_write_desktop_entry template output id binary)
  # Exec quoting: the path goes in double quotes; inside them ", `, $ and \ take a backslash,
  # and every backslash is doubled again as the file's string escape; % is doubled as %%.
  string(REPLACE "\\" "\\\\\\\\" quoted "${binary}")
  foreach(c IN ITEMS "\"" "`" "$")
    string(REPLACE "${c}" "\\\\${c}" quoted "${quoted}")
  endforeach()
  string(REPLACE "%" "%%" quoted "${quoted}")
  set(TENFOLD_EXEC "\"${quoted}\"")
  set(TENFOLD_APP_ID "${id}")
  configure_file("${template}" "${output}" @ONLY)
endfunction()
