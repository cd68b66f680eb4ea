# Art and sound: the painter draws the pictures (as many as Picture.txt
# lists, HURLBAT_PICTURE_COUNT) and their English versions (and a contact
# sheet for review, and the game's icon in the installed sizes), the
# synthesizer renders the sound effects and music from their scores. Both are tools of ours, run by the build; the rendered files go to
# build/assets/, where the development lists at the repository top find
# them, and are never committed.

# The icon sizes, as tools/painter/Icon.h lists them (the desktop's, then
# the web page's).
set(HURLBAT_ICON_SIZES 16 22 24 32 48 64 128 256)
set(HURLBAT_WEB_ICON_SIZES 192 512)

if(CMAKE_CROSSCOMPILING)
  # A cross build uses what the native build next to its clusters rendered.
  return()
endif()
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo cairo)
# The music is packed as Ogg Vorbis, which the synthesizer writes itself.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)

file(MAKE_DIRECTORY ${HURLBAT_ASSET_DIR})

add_executable(hurlbat_painter ${CMAKE_SOURCE_DIR}/tools/painter/Painter.cpp ${CMAKE_SOURCE_DIR}/tools/painter/Canvas.cpp
  ${CMAKE_SOURCE_DIR}/tools/painter/Icon.cpp)
target_link_libraries(hurlbat_painter PRIVATE PkgConfig::PANGOCAIRO m)
# The panel values and colours come from the game's own header.
target_include_directories(hurlbat_painter PRIVATE ${CMAKE_SOURCE_DIR})
# The number of pictures comes from the build's count of Picture.txt.
target_include_directories(hurlbat_painter PRIVATE ${HURLBAT_GENERATED_DIR})

add_executable(hurlbat_synth ${CMAKE_SOURCE_DIR}/tools/synth/Synth.cpp ${CMAKE_SOURCE_DIR}/tools/synth/Vorbis.cpp)
target_link_libraries(hurlbat_synth PRIVATE PkgConfig::VORBISENC m)

# The tools run inside the build, also in the sanitizer build, where the
# font libraries' lifetime caches would read as leaks.
set(ASSET_TOOL_ENV ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)

set(PICTURE_OUTPUTS ${HURLBAT_ASSET_DIR}/contact-sheet.png)
math(EXPR last_picture "${HURLBAT_PICTURE_COUNT} - 1")
foreach(n RANGE 0 ${last_picture})
  string(LENGTH "${n}" len)
  if(len EQUAL 1)
    set(n "0${n}")
  endif()
  list(APPEND PICTURE_OUTPUTS ${HURLBAT_ASSET_DIR}/pic${n}.png)
endforeach()
# The English pictures: those that PictureEn.txt names in assets/en/, which
# the painter draws for every picture with words.
file(STRINGS ${CMAKE_SOURCE_DIR}/PictureEn.txt english_pictures REGEX "^[^;].*en\\\\pic[0-9]+\\.png")
foreach(line IN LISTS english_pictures)
  string(REGEX MATCH "pic[0-9]+\\.png" name "${line}")
  list(APPEND PICTURE_OUTPUTS ${HURLBAT_ASSET_DIR}/en/${name})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/PictureEn.txt)
foreach(size ${HURLBAT_ICON_SIZES} ${HURLBAT_WEB_ICON_SIZES})
  list(APPEND PICTURE_OUTPUTS ${HURLBAT_ASSET_DIR}/icon-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${PICTURE_OUTPUTS}
  COMMAND ${ASSET_TOOL_ENV} $<TARGET_FILE:hurlbat_painter> ${HURLBAT_ASSET_DIR}
  DEPENDS hurlbat_painter
  COMMENT "Painting the pictures"
  VERBATIM)

# Every sound is rendered as WAV; the music is also written as Ogg Vorbis,
# the form Music.txt packs (the WAV stays beside it, for the asset tests'
# comparison and for listening).
set(SOUND_OUTPUTS)
foreach(name se0 se1 se2 se3 mus0 mus1 mus2 mus3)
  set(score ${CMAKE_SOURCE_DIR}/assets/sound/${name}.score)
  set(out ${HURLBAT_ASSET_DIR}/${name}.wav)
  set(outputs ${out})
  if(name MATCHES "^mus")
    list(APPEND outputs ${HURLBAT_ASSET_DIR}/${name}.ogg)
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${ASSET_TOOL_ENV} $<TARGET_FILE:hurlbat_synth> ${score} ${outputs}
    DEPENDS hurlbat_synth ${score}
    COMMENT "Rendering ${name}"
    VERBATIM)
  list(APPEND SOUND_OUTPUTS ${outputs})
endforeach()

add_custom_target(hurlbat_assets ALL DEPENDS ${PICTURE_OUTPUTS} ${SOUND_OUTPUTS})
