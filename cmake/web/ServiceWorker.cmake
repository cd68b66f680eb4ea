# Writes the site's service worker (SITE/sw.js) from its template
# (web/sw.js): the files it keeps for offline play are every file of the
# site but itself and the licences' folder, and its version is the
# project's (VERSION) and the start of a SHA-256 over their names and
# contents, so that a site rebuilt with other content has another version
# and its worker replaces the old one's cache. Run by the site's build step
# (cmake/web/site.cmake):
#   cmake -DSITE=DIR -DTEMPLATE=web/sw.js -DVERSION=1.0.0 -P ServiceWorker.cmake
cmake_minimum_required(VERSION 3.25)
foreach(v SITE TEMPLATE VERSION)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "ServiceWorker.cmake needs -D${v}=...")
  endif()
endforeach()

file(GLOB names RELATIVE ${SITE} ${SITE}/*)
list(SORT names)
set(files)
set(summary "")
foreach(name IN LISTS names)
  if(IS_DIRECTORY ${SITE}/${name} OR name STREQUAL "sw.js")
    continue()
  endif()
  list(APPEND files ${name})
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND summary "${name} ${hash}\n")
endforeach()
string(SHA256 site_hash "${summary}")
string(SUBSTRING "${site_hash}" 0 12 site_hash)
set(HURLBAT_SITE_VERSION "${VERSION}-${site_hash}")
list(JOIN files "', '" HURLBAT_SITE_FILES)
set(HURLBAT_SITE_FILES "'${HURLBAT_SITE_FILES}'")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
message(STATUS "Site version ${HURLBAT_SITE_VERSION}: ${files}")
