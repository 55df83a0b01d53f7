#!/usr/bin/env bash
# Configures and builds the whole tree into ./build, with compiler warnings as errors. Extra
# arguments go to CMake after the defaults, so -DCORVATHEN_WERROR=OFF turns the errors back into
# warnings.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVATHEN_WERROR=ON "$@" >/dev/null
cmake --build "$root/build" -j"$(nproc)"
