#!/usr/bin/env bash
# Runs every fuzz target (fuzz/) over its corpus, as a regression run: the targets are built with
# clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer (a real converted to an
# integer it does not fit included; every finding ends the run) into ./build-fuzz, and the target
# <Name>Fuzz runs each file of fuzz/corpus/<Name> once. Exits non-zero on a failed build or on a
# finding, after showing its report and input. Installs clang and what the build needs when they
# are missing (root or sudo).
#   CLANG_VERSION  the Debian clang to use: 19 (default) or 14 (Debian 12's `clang`)
#   FUZZ_SECONDS   after the corpora, fuzz each target this long (new inputs go to
#                  build-fuzz/found/<Name>, not into the corpus); default 0
#   FUZZ_MERGE     1: then add to fuzz/corpus/<Name> the fewest inputs of build-fuzz/found/<Name>
#                  that reach every code edge the corpus does not (libFuzzer's merge on edge
#                  coverage alone, hit counts aside, so that the corpora stay small); default 0
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
version="${CLANG_VERSION:-19}"
seconds="${FUZZ_SECONDS:-0}"
merge="${FUZZ_MERGE:-0}"
build="$root/build-fuzz"

bash "$root/scripts/install-deps.sh" cmake make libgtest-dev libgmock-dev \
  "clang-$version" "libclang-rt-$version-dev"

# Only what the targets need: the windowed programs are left out (Fusolet's routines need no Qt).
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="clang++-$version" \
  -DCORVATHEN_GUI=OFF -DCORVATHEN_FUZZ=ON >/dev/null
targets=()
for source in "$root"/fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
if ! cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >"$build/fuzz-build.log" 2>&1; then
  cat "$build/fuzz-build.log" >&2
  echo "fuzz-corpora: the build failed" >&2
  exit 1
fi

# The targets' scratch model folders in memory where there is a RAM disk: each save flushes its
# files to the disk, which would otherwise take most of a fuzzing run's time.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build"
for name in "${targets[@]}"; do
  corpus="$root/fuzz/corpus/${name%Fuzz}"
  inputs=()
  [ -d "$corpus" ] && mapfile -t inputs < <(find "$corpus" -type f | sort)
  if [ ${#inputs[@]} -eq 0 ]; then
    echo "fuzz-corpora: $name has no inputs in $corpus" >&2
    exit 1
  fi
  log="$build/$name.log"
  # Given files and no folder, libFuzzer runs each once and stops; a crash or a sanitizer report
  # makes it exit non-zero.
  if ! "$build/fuzz/$name" -timeout=60 -artifact_prefix="$build/$name-" "${inputs[@]}" >"$log" 2>&1; then
    cat "$log" >&2
    echo "fuzz-corpora: $name found a fault (report above; its input is the last one it ran)" >&2
    exit 1
  fi
  echo "$name: ${#inputs[@]} inputs, no finding"
  if [ "$seconds" -gt 0 ]; then
    mkdir -p "$build/found/${name%Fuzz}"
    if ! "$build/fuzz/$name" -max_total_time="$seconds" -timeout=60 -close_fd_mask=1 -artifact_prefix="$build/$name-" \
      "$build/found/${name%Fuzz}" "$corpus" >"$log" 2>&1; then
      tail -n 60 "$log" >&2
      echo "fuzz-corpora: $name found a fault while fuzzing (input saved as $build/$name-*)" >&2
      exit 1
    fi
    echo "$name: fuzzed ${seconds}s, no finding"
  fi
  if [ "$merge" = 1 ] && [ -d "$build/found/${name%Fuzz}" ]; then
    # The set-cover merge (clang 15 on) picks fewer inputs than the greedy one.
    how=-set_cover_merge=1
    [ "$version" -lt 15 ] && how=-merge=1
    if ! "$build/fuzz/$name" "$how" -use_counters=0 -timeout=60 -close_fd_mask=1 -artifact_prefix="$build/$name-" \
      "$corpus" "$build/found/${name%Fuzz}" >"$log" 2>&1; then
      tail -n 60 "$log" >&2
      echo "fuzz-corpora: $name found a fault while merging (input saved as $build/$name-*)" >&2
      exit 1
    fi
    echo "$name: $(grep -oE '[0-9]+ new files' "$log" | tail -n 1) merged into $corpus"
  fi
done
