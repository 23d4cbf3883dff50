#!/usr/bin/env bash
# Configures and builds Caldon in ./build (incremental). Arguments are CMake settings for the
# configuration, e.g. -DCALDON_WERROR=ON; settings given once stay in the build's cache.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ] || [ $# -gt 0 ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build build --parallel "$(nproc)"
