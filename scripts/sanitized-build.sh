# Sourced by test.sh and fuzz.sh: the one sanitized build, shared by the unit tests
# (run again under AddressSanitizer + UBSan) and the libFuzzer targets. Extra arguments go to
# cmake.
configure_sanitized_build() {
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVZ_SANITIZE=ON -DVZ_FUZZ=ON -DVZ_QT_FREE_ONLY=ON -DVZ_BUILD_BENCH=OFF "$@"
}

# The ThreadSanitizer build of the Qt-free libraries and their tests.
configure_tsan_build() {
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVZ_TSAN=ON -DVZ_QT_FREE_ONLY=ON -DVZ_BUILD_BENCH=OFF "$@"
}
