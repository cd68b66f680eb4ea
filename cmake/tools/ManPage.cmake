# Writes the manual page from its template, with the OPTIONS entries made
# from the command-line options table, one per row, in the table's order:
#   cmake -DOPTIONS=core/Options.def -DTEMPLATE=hurlbat.6.in -DOUTPUT=hurlbat.6
#         -DPROJECT_VERSION=... -DHURLBAT_RELEASE_DATE=... -DHURLBAT_INSTALL_FULL_DATADIR=...
#         -DHURLBAT_MAN_CLUSTERS=...
#         -P ManPage.cmake
# A row the script cannot read stops the build rather than leave an option
# out of the page.
file(STRINGS "${OPTIONS}" rows)
set(HURLBAT_MAN_OPTIONS "")
set(count 0)
foreach(row IN LISTS rows)
  if(NOT row MATCHES "^[ \t]*HURLBAT_OPTION")
    continue()
  endif()
  if(NOT row MATCHES "^[ \t]*HURLBAT_OPTION\\(\"([a-z][a-z0-9-]*)\", *\"([^\"]*)\", *\"([^\"\\\\]*)\"\\)[ \t]*$")
    message(FATAL_ERROR "ManPage: cannot read this row of ${OPTIONS}:\n${row}")
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(argument "${CMAKE_MATCH_2}")
  set(help "${CMAKE_MATCH_3}")
  string(REPLACE "-" "\\-" name "${name}")
  # Help starts with a small letter in the table; the page writes sentences.
  string(SUBSTRING "${help}" 0 1 first)
  string(SUBSTRING "${help}" 1 -1 rest)
  string(TOUPPER "${first}" first)
  if(argument STREQUAL "")
    string(APPEND HURLBAT_MAN_OPTIONS ".TP\n.B \\-\\-${name}\n\\&${first}${rest}.\n")
  else()
    string(APPEND HURLBAT_MAN_OPTIONS ".TP\n.BI \"\\-\\-${name} \" ${argument}\n\\&${first}${rest}.\n")
  endif()
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "ManPage: ${OPTIONS} holds no option")
endif()
string(REGEX REPLACE "\n$" "" HURLBAT_MAN_OPTIONS "${HURLBAT_MAN_OPTIONS}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
