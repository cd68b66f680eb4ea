# Writes the names of the functions of the libraries it is given, one line
# with commas between them, for Asyncify to leave alone (run by
# cmake/web/site.cmake, which gives it every library but SDL):
#   cmake -DNM=llvm-nm -DOUTPUT=FILE -DARCHIVES="A.a;B.a" -P AsyncifyRemove.cmake
# The game's waits (the flip's wait for the next animation frame, the
# save's wait for the browser's storage, SDL's sleeps) are only ever
# reached from the game's, the kit's and SDL's own code: FreeType, SDL_ttf,
# SDL_image, libsndfile, Vorbis, Ogg and libcrypto never wait, nor call
# back into the game in a way that waits (libsndfile's reads from memory
# never do). So none of their functions is ever on the stack when the game
# waits, and none needs Asyncify's saving and restoring, which would
# otherwise be compiled into every one of them that calls through a pointer.
cmake_minimum_required(VERSION 3.25)
set(names)
foreach(archive IN LISTS ARCHIVES)
  execute_process(COMMAND ${NM} --defined-only ${archive}
    OUTPUT_VARIABLE out ERROR_QUIET RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${archive}")
  endif()
  # "ADDRESS T NAME": functions, global or local (the libraries are C, so
  # their names are plain).
  string(REGEX MATCHALL "[0-9a-f]+ [Tt] [^\n]+" lines "${out}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-f]+ [Tt] " "" name "${line}")
    list(APPEND names "${name}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
list(LENGTH names count)
if(count LESS 500)
  message(FATAL_ERROR "only ${count} library functions found: is ${NM} the right tool?")
endif()
list(JOIN names "," text)
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
