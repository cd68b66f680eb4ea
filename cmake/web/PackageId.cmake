# Gives the site's data package a name made from its bytes (run after the
# link by cmake/web/site.cmake):
#   cmake -DJS=site/hurlbat.js -DDATA=site/hurlbat.data -P PackageId.cmake
# Emscripten's file packager names each build's package with a random UUID
# (a cache key for packages kept in the page's storage, which the site does
# not use), so two builds of the same sources would differ in hurlbat.js.
# The UUID becomes one drawn from the data's SHA-256: the same data, the
# same name, and the site rebuilds bit for bit.
cmake_minimum_required(VERSION 3.25)
file(READ ${JS} js)
file(SHA256 ${DATA} hash)
string(SUBSTRING "${hash}" 0 8 a)
string(SUBSTRING "${hash}" 8 4 b)
string(SUBSTRING "${hash}" 12 4 c)
string(SUBSTRING "${hash}" 16 4 d)
string(SUBSTRING "${hash}" 20 12 e)
set(uuid "${a}-${b}-${c}-${d}-${e}")
string(REGEX REPLACE "\"package_uuid\": *\"[0-9a-f-]+\"" "\"package_uuid\": \"${uuid}\"" replaced "${js}")
if(replaced STREQUAL js AND NOT js MATCHES "\"package_uuid\": *\"${uuid}\"")
  message(FATAL_ERROR "${JS}: no package_uuid to replace")
endif()
if(NOT replaced STREQUAL js)
  file(WRITE ${JS} "${replaced}")
endif()
