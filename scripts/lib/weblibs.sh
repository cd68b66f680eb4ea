# shellcheck shell=bash
# Recipes that build the kit's libraries for the browser (wasm32, with
# Emscripten) from Debian's source packages, through scripts/lib/debsrc.sh.
# Sourced by scripts/web after common.sh (JOBS) and debsrc.sh;
# weblibs_build_all builds what the cache lacks and sets WEB_PREFIXES (the
# libraries' prefixes, ";" between them). Emscripten's own ports would
# download their sources, so none is used. Every recipe is called as
# RECIPE SRC PREFIX DEPENDENCY-PREFIXES (see debsrc.sh).

# (Each recipe chains its steps with &&: debsrc_build runs it where the
# shell's errexit does not apply.)

web_cmake_lib() { # SRC PREFIX DEPENDENCY-PREFIXES [cmake args...]
  local src="$1" prefix="$2" deps="$3"
  shift 3
  emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" \
    -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$src/build-web" -j "$JOBS" &&
    cmake --install "$src/build-web"
}

# Compiles C files (one per line on stdin), JOBS at a time, and archives
# them: web_archive LIBRARY.a FLAGS... Emscripten's compiler driver costs a
# Python start per file, so its own clang is called with the flags it
# would add (emcc --cflags).
web_archive() {
  local lib="$1" cc
  shift
  cc="$(command -v clang-14 || echo emcc)" # Debian's Emscripten 3.1.6 runs on clang 14
  local base=()
  [ "$cc" = emcc ] || read -r -a base <<<"$(emcc --cflags)"
  rm -rf obj-web && mkdir -p obj-web &&
    xargs -P "$JOBS" -I{} sh -c 'f="$1"; shift; "$@" -c "$f" -o "obj-web/$(echo "$f" | tr / _).o" 2>&1 || exit 255' \
      sh {} "$cc" "${base[@]}" "$@" &&
    rm -f "$lib" && emar rcs "$lib" obj-web/*.o
}

# SDL2 (and its two friends below) are compiled straight from their sources
# with the settings SDL ships for Emscripten: their CMake set-ups spend most
# of their time in configure checks, each a full Emscripten link. The dummy
# video driver is added for the headless build. The game draws no YUV
# (video) textures, so their conversions and shaders are left out.
build_sdl2() {
  local src="$1" prefix="$2" d
  local dirs=(src src/atomic src/audio src/audio/disk src/audio/dummy src/audio/emscripten src/cpuinfo
    src/dynapi src/events src/file src/filesystem/emscripten src/haptic src/haptic/dummy src/joystick
    src/joystick/emscripten src/joystick/virtual src/loadso/dlopen src/locale src/locale/emscripten
    src/misc src/misc/emscripten src/power src/power/emscripten src/render src/render/software
    src/render/opengles2 src/sensor src/sensor/dummy src/stdlib src/libm src/thread src/thread/generic
    src/timer src/timer/unix src/video src/video/dummy src/video/emscripten)
  for d in "${dirs[@]}"; do ls "$d"/*.c; done |
    web_archive libSDL2.a -O2 -Iinclude -Isrc -DSDL_VIDEO_DRIVER_DUMMY=1 -DSDL_HAVE_YUV=0 -Wno-deprecated-declarations &&
    mkdir -p "$prefix/lib" "$prefix/include/SDL2" &&
    cp include/*.h "$prefix/include/SDL2/" &&
    cp libSDL2.a "$prefix/lib/"
}
# FreeType with only what draws the game's one TrueType font: the TrueType
# driver and its tables, the auto-hinter and the two rasterisers (the
# smooth one, and the mono one for unsmoothed text). Type 1, CFF, CID, PFR,
# Type 42, Windows, PCF and BDF fonts, the SDF and SVG renderers, and the
# compressed font files (gzip, LZW) are left out; with their modules out of
# the module list the linker leaves their code out too.
build_freetype() {
  cat >include/freetype/config/ftmodule.h <<'H' &&
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
H
    sed -i -e 's|^#define FT_CONFIG_OPTION_USE_LZW$|/* no LZW */|' \
      -e 's|^#define FT_CONFIG_OPTION_USE_ZLIB$|/* no zlib */|' include/freetype/config/ftoption.h &&
    web_cmake_lib "$@" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_sdl2_ttf() { # (built against SDL2 and FreeType, in that order)
  local prefix="$2" sdl="${3%%;*}" freetype="${3#*;}"
  echo SDL_ttf.c | web_archive libSDL2_ttf.a -O2 -I"$sdl/include/SDL2" -I"$freetype/include/freetype2" &&
    mkdir -p "$prefix/lib" "$prefix/include/SDL2" &&
    cp SDL_ttf.h "$prefix/include/SDL2/" &&
    cp libSDL2_ttf.a "$prefix/lib/"
}
# The game's pictures are all PNG, read by the built-in loader (the kit's
# JPEG tests run on the desktop only); the kit's captures are written with
# the built-in PNG writer.
build_sdl2_image() { # (built against SDL2)
  local prefix="$2" sdl="$3"
  ls IMG*.c | web_archive libSDL2_image.a -O2 -I"$sdl/include/SDL2" -DUSE_STBIMAGE -DLOAD_PNG \
    -DSDL_IMAGE_SAVE_PNG=1 -DSDL_IMAGE_SAVE_JPG=0 &&
    mkdir -p "$prefix/lib" "$prefix/include/SDL2" &&
    cp SDL_image.h "$prefix/include/SDL2/" &&
    cp libSDL2_image.a "$prefix/lib/"
}
# Ogg and Vorbis, the music's format, compiled straight from their sources
# too. libogg's one configured header is filled in here for wasm32. The
# browser only decodes: Vorbis's encoder setup (vorbisenc.c, some 600 KB of
# tables) is left out, and the five calls libsndfile's Ogg writer makes of
# it answer "not implemented", so writing Ogg Vorbis fails cleanly.
build_libogg() {
  local src="$1" prefix="$2"
  sed -e 's/@INCLUDE_INTTYPES_H@/1/;s/@INCLUDE_STDINT_H@/1/;s/@INCLUDE_SYS_TYPES_H@/1/' \
    -e 's/@SIZE16@/int16_t/;s/@USIZE16@/uint16_t/;s/@SIZE32@/int32_t/;s/@USIZE32@/uint32_t/' \
    -e 's/@SIZE64@/int64_t/;s/@USIZE64@/uint64_t/' include/ogg/config_types.h.in >include/ogg/config_types.h &&
    ls src/*.c | web_archive libogg.a -O2 -Iinclude &&
    mkdir -p "$prefix/lib" "$prefix/include/ogg" &&
    cp include/ogg/*.h "$prefix/include/ogg/" &&
    cp libogg.a "$prefix/lib/"
}
build_libvorbis() {
  local src="$1" prefix="$2" ogg="$3" f
  cat >lib/encode-not-built.c <<'C' &&
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
int vorbis_encode_init(vorbis_info *vi, long channels, long rate, long max, long nominal, long min)
{ (void)vi; (void)channels; (void)rate; (void)max; (void)nominal; (void)min; return OV_EIMPL; }
int vorbis_encode_init_vbr(vorbis_info *vi, long channels, long rate, float quality)
{ (void)vi; (void)channels; (void)rate; (void)quality; return OV_EIMPL; }
int vorbis_encode_setup_managed(vorbis_info *vi, long channels, long rate, long max, long nominal, long min)
{ (void)vi; (void)channels; (void)rate; (void)max; (void)nominal; (void)min; return OV_EIMPL; }
int vorbis_encode_setup_init(vorbis_info *vi) { (void)vi; return OV_EIMPL; }
int vorbis_encode_ctl(vorbis_info *vi, int number, void *arg) { (void)vi; (void)number; (void)arg; return OV_EIMPL; }
C
    for f in mdct smallft block envelope window lsp lpc analysis synthesis psy info floor1 floor0 res0 mapping0 \
      registry codebook sharedbook lookup bitrate encode-not-built; do echo "lib/$f.c"; done |
    web_archive libvorbis.a -O2 -Iinclude -Ilib -I"$ogg/include" &&
      mkdir -p "$prefix/lib" "$prefix/include/vorbis" &&
      cp include/vorbis/codec.h include/vorbis/vorbisenc.h "$prefix/include/vorbis/" &&
      cp libvorbis.a "$prefix/lib/"
}
# libsndfile: the two formats the game's sounds come in, WAV (PCM, float,
# A-law and mu-law) and Ogg Vorbis; no FLAC, Opus or MPEG. libsndfile
# enables FLAC, Vorbis and Opus together, so FLAC's and Opus's parts are
# compiled as the stubs it has for a build without them. Its other
# containers and WAV's compressed codecs are left out: their entry points
# answer "unimplemented" (formats-not-built.c), so such
# a file fails to open cleanly. Compiled straight from its sources like SDL2, with the
# configuration header filled in here for wasm32 (its own configure checks
# would take longer than the whole build).
SNDFILE_YES="COMPILER_IS_GCC CPU_IS_LITTLE_ENDIAN HAVE_BYTESWAP_H HAVE_CALLOC HAVE_CEIL HAVE_DECL_S_IRGRP
  HAVE_DLFCN_H HAVE_ENDIAN_H HAVE_FLOOR HAVE_FMOD HAVE_FREE HAVE_FSTAT HAVE_FSYNC HAVE_FTRUNCATE
  HAVE_GETPAGESIZE HAVE_GETTIMEOFDAY HAVE_GMTIME HAVE_GMTIME_R HAVE_INTTYPES_H HAVE_LIBM HAVE_LOCALE_H
  HAVE_LOCALTIME HAVE_LOCALTIME_R HAVE_LRINT HAVE_LRINTF HAVE_LROUND HAVE_LSEEK HAVE_MALLOC HAVE_MEMORY_H
  HAVE_OPEN HAVE_PIPE HAVE_READ HAVE_REALLOC HAVE_SETLOCALE HAVE_SNPRINTF HAVE_SSIZE_T HAVE_STDINT_H
  HAVE_STDLIB_H HAVE_STRINGS_H HAVE_STRING_H HAVE_SYS_STAT_H HAVE_SYS_TIME_H HAVE_SYS_TYPES_H
  HAVE_SYS_WAIT_H HAVE_UNISTD_H HAVE_STDBOOL_H HAVE_VSNPRINTF HAVE_WAITPID HAVE_WRITE HAVE_EXTERNAL_XIPH_LIBS"
SNDFILE_SIZES="DOUBLE=8 FLOAT=4 INT=4 INT64_T=8 LOFF_T=8 LONG=4 LONG_LONG=8 OFF64_T=8 OFF_T=8 SHORT=2
  SIZE_T=4 SSIZE_T=4 VOIDP=4 WCHAR_T=4"
build_libsndfile() {
  local src="$1" prefix="$2" deps="$3" name size script="" includes=() d f skip=(-e '/test_' -e 'windows\.c')
  local not_built="aiff au avr caf dwd htk ircam mat4 mat5 mpc2k nist paf pvf raw rf64 rx2 sd2 sds svx txw voc
    w64 wve xi alac dwvw g72x gsm610 ima_adpcm ima_oki_adpcm ms_adpcm nms_adpcm vox_adpcm"
  local IFS=';'
  for d in $deps; do includes+=("-I$d/include"); done
  unset IFS
  for name in $SNDFILE_YES; do
    script+="s/^#cmakedefine01 $name\$/#define $name 1/;s/^#cmakedefine $name\$/#define $name 1/;"
  done
  for size in $SNDFILE_SIZES; do
    script+="s/^@SIZEOF_${size%%=*}_CODE@\$/#define SIZEOF_${size%%=*} ${size#*=}/;"
  done
  script+='s/^#cmakedefine01 \([A-Z0-9_]*\)$/#define \1 0/;s/^#cmakedefine \([A-Z0-9_]*\)$/\/* #undef \1 *\//;'
  script+='s/@INLINE_CODE@//;s/@PACKAGE_NAME@/libsndfile/g;s/@[A-Z_]*VERSION[A-Z_]*@/1.2.0/g;s/@[A-Z_]*@//g'
  for f in $not_built; do skip+=(-e "/$f\\.c\$"); done
  sed "$script" src/config.h.cmake >src/config.h &&
    sed -i 's|^#if HAVE_EXTERNAL_XIPH_LIBS$|#if 0 /* built without FLAC and Opus */|' src/flac.c src/ogg_opus.c &&
    {
      echo '#include "sfconfig.h"' && echo '#include "common.h"' && echo '#include "wavlike.h"' &&
        for f in aiff au avr caf dwd htk ircam mat4 mat5 mpc2k nist paf pvf raw rf64 rx2 sd2 sds svx txw voc \
          w64 wve xi; do
          echo "int ${f}_open (SF_PRIVATE *psf) { (void) psf ; return SFE_UNIMPLEMENTED ; }"
        done &&
        for f in g72x gsm610 nms_adpcm; do
          echo "int ${f}_init (SF_PRIVATE *psf) { (void) psf ; return SFE_UNIMPLEMENTED ; }"
        done &&
        for f in ima msadpcm; do
          echo "int wavlike_${f}_init (SF_PRIVATE *psf, int blockalign, int samplesperblock)"
          echo "{ (void) psf ; (void) blockalign ; (void) samplesperblock ; return SFE_UNIMPLEMENTED ; }"
        done &&
        echo 'void wavlike_msadpcm_write_adapt_coeffs (SF_PRIVATE *psf) { (void) psf ; }'
    } >src/formats-not-built.c &&
    ls src/*.c | grep -v "${skip[@]}" |
    web_archive libsndfile.a -O2 -Isrc -Iinclude "${includes[@]}" &&
    mkdir -p "$prefix/lib" "$prefix/include" &&
    cp include/sndfile.h "$prefix/include/" &&
    cp libsndfile.a "$prefix/lib/"
}

# Only libcrypto, for the clusters' cipher (Camellia through EVP); what the
# game never uses is left out, which also halves the build. As for the
# libraries above, Emscripten's clang is called directly with the flags
# emcc would add: one Python start per file would double the build.
build_openssl() {
  local src="$1" prefix="$2" cc flags
  cc="$(command -v clang-14 || echo emcc)"
  flags="-O2"
  [ "$cc" = emcc ] || flags="$(emcc --cflags) -O2"
  ./Configure linux-generic32 no-asm no-threads no-shared no-tests no-module no-dso no-sock no-engine \
    no-afalgeng no-ui-console no-secure-memory no-ec no-dh no-dsa no-sm2 no-sm3 no-sm4 no-cms no-ts \
    no-ocsp no-srp no-ct no-comp no-idea no-seed no-mdc2 no-whirlpool no-rc2 no-rc4 no-rc5 no-bf \
    no-cast no-siphash no-aria no-blake2 no-ocb no-chacha no-poly1305 no-scrypt no-srtp \
    --prefix="$prefix" --libdir=lib CC="$cc" CFLAGS="$flags" AR=emar RANLIB=emranlib &&
    make -j "$JOBS" build_generated &&
    make -j "$JOBS" libcrypto.a &&
    mkdir -p "$prefix/lib" "$prefix/include" &&
    cp libcrypto.a "$prefix/lib/" &&
    cp -r include/openssl "$prefix/include/"
}

# Builds what the cache lacks (each library's licence, its Debian copyright
# file, lands in its prefix's licences/ for the site to carry) and sets
# WEB_PREFIXES.
weblibs_build_all() {
  local emcc_version clang_version
  # (sed, not head: head may close the pipe while emcc still writes its
  # banner, and emcc then fails on the broken pipe.)
  emcc_version="$(emcc --version | sed -n 1p)" || return 1
  clang_version="$( (command -v clang-14 >/dev/null && clang-14 --version | sed -n 1p) || echo none)"
  # What the recipes share, and the compilers: part of every library's key.
  DEBSRC_CONTEXT="$(declare -f web_cmake_lib web_archive; echo "$SNDFILE_YES $SNDFILE_SIZES"
    echo "$emcc_version"; echo "$clang_version")"
  debsrc_build web libsdl2 build_sdl2 &&
    debsrc_build web freetype build_freetype &&
    debsrc_build web libsdl2-ttf build_sdl2_ttf libsdl2 freetype &&
    debsrc_build web libsdl2-image build_sdl2_image libsdl2 &&
    debsrc_build web libogg build_libogg &&
    debsrc_build web libvorbis build_libvorbis libogg &&
    debsrc_build web libsndfile build_libsndfile libogg libvorbis &&
    debsrc_build web openssl build_openssl &&
    WEB_PREFIXES="$(debsrc_prefixes web libsdl2 freetype libsdl2-ttf libsdl2-image libogg libvorbis libsndfile \
      openssl)"
}
