# Sourced by run.sh and test.sh from the source root: installs what is missing, then
# configures and builds $BUILD (build/ unless set).
./scripts/install-deps.sh
BUILD=${BUILD:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
