# Sourced by test.sh, fuzz.sh and unreached.sh: the builds the tests run in. Extra arguments
# go to cmake.
#
# build-san: the whole program, its tests and the fuzz targets with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang). Unoptimised with line tables only: the sanitizers'
# instrumentation and the window code's templates make optimised builds cost several times the
# compile time for tests that spend most of their time in Qt. Every function in its own
# section, so that scripts/unreached.sh can link the programs with unused code dropped.
# lld links the large test programs in three quarters of gold's processor time (gold takes
# half the default linker's); each CI run links every program again.
#
# Both builds compile the libraries' sources in batches, as the tests' (cmake/VzTargets.cmake):
# a change to a header most sources include, such as the data model's, compiles a few dozen
# batches instead of two hundred sources.
#
# Both builds keep their disk use down, since CI's machine is shared: programs are not position
# independent (a fourth less on disk, with nothing to relocate at start), and a library's archive
# only lists its objects instead of holding a second copy of them.
VZ_CHECK_FLAGS="-O0 -gline-tables-only -ffunction-sections -fdata-sections"
# The address checks of globals in sections of their own too, so that unused ones go as well.
VZ_ASAN_FLAGS="-fsanitize-address-globals-dead-stripping"
# base's strings and XML (skins, string bundles, replies) run under every test and journey; at
# -O0 each of their small helpers is a call of its own, a fifth of the window tests' time. -O1
# there costs a few seconds of compiling and keeps every sanitizer check.
VZ_HOT_ARGS=(-DVZ_HOT_CODE_FLAGS=-O1)
VZ_LINK_ARGS=(
  -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld -no-pie" -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld
  -DCMAKE_C_ARCHIVE_CREATE="<CMAKE_AR> qcT <TARGET> <OBJECTS>"
  -DCMAKE_CXX_ARCHIVE_CREATE="<CMAKE_AR> qcT <TARGET> <OBJECTS>"
  -DCMAKE_C_ARCHIVE_APPEND="<CMAKE_AR> qT <TARGET> <OBJECTS>"
  -DCMAKE_CXX_ARCHIVE_APPEND="<CMAKE_AR> qT <TARGET> <OBJECTS>"
)

configure_sanitized_build() {
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_FLAGS="$VZ_CHECK_FLAGS $VZ_ASAN_FLAGS" -DCMAKE_CXX_FLAGS="$VZ_CHECK_FLAGS $VZ_ASAN_FLAGS" \
    "${VZ_LINK_ARGS[@]}" "${VZ_HOT_ARGS[@]}" \
    -DVZ_SANITIZE=ON -DVZ_FUZZ=ON -DVZ_UNITY_LIBRARIES=ON "$@"
}

# build-tsan: the Qt-free libraries (the data model's worker among them) and their tests with
# ThreadSanitizer.
configure_tsan_build() {
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_C_FLAGS="$VZ_CHECK_FLAGS" -DCMAKE_CXX_FLAGS="$VZ_CHECK_FLAGS" \
    "${VZ_LINK_ARGS[@]}" "${VZ_HOT_ARGS[@]}" \
    -DVZ_TSAN=ON -DVZ_QT_FREE_ONLY=ON -DVZ_BUILD_BENCH=OFF -DVZ_UNITY_LIBRARIES=ON "$@"
}
