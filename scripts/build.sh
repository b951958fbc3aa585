# Sourced by run.sh and test.sh from the source root: installs what is missing, then
# configures and builds $BUILD (build/ unless set): every target, or only $BUILD_TARGETS
# when set.
./scripts/install-deps.sh
BUILD=${BUILD:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# shellcheck disable=SC2086 # the targets are words
cmake --build "$BUILD" -j"$(nproc)" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
