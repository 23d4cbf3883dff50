#!/usr/bin/env bash
# Builds the engine and the core (model, lang, calc) with their tests, without the window
# program and the benchmarks, under AddressSanitizer and UndefinedBehaviorSanitizer in
# ./build-asan (incremental). Warnings stay warnings here: the sanitizers make the compiler
# warn about code of the standard library that is sound.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCALDON_SANITIZE=ON \
    -DCALDON_BUILD_UI=OFF -DCALDON_BUILD_BENCHMARKS=OFF
fi
cmake --build build-asan --parallel "$(nproc)"
