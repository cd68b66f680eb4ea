# Recipes that build the kit's libraries for the browser (wasm32, with
# Emscripten) from Debian's source packages, through scripts/lib/debsrc.sh.
# Sourced by scripts/web; weblibs_build_all builds what the cache lacks.
# Emscripten's own ports would download their sources, so none is used.

JOBS="${JOBS:-2}"
# (Each recipe chains its steps with &&: debsrc_build runs it where the
# shell's errexit does not apply.)

web_cmake_lib() { # SRC PREFIX [cmake args...]
  local src="$1" prefix="$2"
  shift 2
  emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$src/build-web" -j "$JOBS" &&
    cmake --install "$src/build-web"
}

build_sdl2() {
  web_cmake_lib "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}
build_freetype() {
  web_cmake_lib "$1" "$2" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_sdl2_ttf() {
  web_cmake_lib "$1" "$2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}
# Pictures are PNG (and JPEG in the tests), read by the built-in loader;
# the kit's captures are written with the built-in PNG writer.
build_sdl2_image() {
  web_cmake_lib "$1" "$2" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
}
# WAV only: no codec libraries.
build_libsndfile() {
  web_cmake_lib "$1" "$2" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_REGTEST=OFF \
    -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF
}
# Only libcrypto, for the clusters' cipher (Camellia through EVP); what the
# game never uses is left out, which also halves the build.
build_openssl() {
  local src="$1" prefix="$2"
  emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-tests no-dso no-sock \
    no-engine no-afalgeng no-ui-console no-ec no-dh no-dsa no-sm2 no-cms no-ts no-ocsp no-srp no-ct \
    no-comp no-idea no-seed no-mdc2 no-whirlpool no-rc2 no-rc4 no-bf no-cast no-siphash no-aria \
    no-chacha no-poly1305 no-scrypt no-srtp \
    --prefix="$prefix" --libdir=lib &&
    sed -i 's|^CROSS_COMPILE=.*$|CROSS_COMPILE=|' Makefile && # emconfigure's CC is emcc already
    emmake make -j "$JOBS" build_generated &&
    emmake make -j "$JOBS" libcrypto.a &&
    mkdir -p "$prefix/lib" "$prefix/include" &&
    cp libcrypto.a "$prefix/lib/" &&
    cp -r include/openssl "$prefix/include/"
}

weblibs_build_all() {
  local entry
  for entry in libsdl2:build_sdl2 freetype:build_freetype libsdl2-ttf:build_sdl2_ttf \
  libsdl2-image:build_sdl2_image libsndfile:build_libsndfile openssl:build_openssl; do
    debsrc_build web "${entry%%:*}" "${entry#*:}"
  done
}

