#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test. Extra arguments go to ctest (for example -L misc or -R Ini).
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL set the build's and the
# tests' parallel jobs (default: one per CPU).
set -euo pipefail
cd "$(dirname "$0")"
. tools/ensure-deps.sh
qb_ensure_deps

jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQB_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
cmake --build build-asan -j "$jobs"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Each generated convergence case builds, syncs and reloads real stores (the
# MAPI ones start agent programs): fewer of them under the sanitizers.
export QB_CONVERGENCE_CASES="${QB_CONVERGENCE_CASES:-2}"
cd build-asan
ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$jobs}" "$@"
