# Install folders. GNUInstallDirs gives the usual CMAKE_INSTALL_* folders
# (each overridable on the command line); the game's own two follow them
# unless set: a Debian package puts the executable in games/ and the data in
# share/games/hurlbat. The installed game finds its data folder from where
# its executable is, so the game library learns the path from one to the
# other, and any prefix works.
include(GNUInstallDirs)

set(HURLBAT_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
  "Folder of the installed executable (relative to the prefix, or absolute)")
set(HURLBAT_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/hurlbat" CACHE STRING
  "Folder of the installed cluster files (relative to the prefix, or absolute)")

foreach(kind BINDIR DATADIR)
  if(IS_ABSOLUTE "${HURLBAT_INSTALL_${kind}}")
    set(HURLBAT_INSTALL_FULL_${kind} "${HURLBAT_INSTALL_${kind}}")
  else()
    set(HURLBAT_INSTALL_FULL_${kind} "${CMAKE_INSTALL_PREFIX}/${HURLBAT_INSTALL_${kind}}")
  endif()
endforeach()
file(RELATIVE_PATH HURLBAT_DATA_RELATIVE "${HURLBAT_INSTALL_FULL_BINDIR}" "${HURLBAT_INSTALL_FULL_DATADIR}")
target_compile_definitions(hurlbat_game PUBLIC HURLBAT_DATA_RELATIVE="${HURLBAT_DATA_RELATIVE}")
