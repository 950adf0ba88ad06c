#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a temporary directory and runs
# fuzz_language_file on the seed corpus for SECONDS (default 20) with -seed=1.
# Inputs may grow to 128 KiB, past the loader's 64 KiB read buffer and the
# phrase limit (the large seeds reach both).
# Exits non-zero when the fuzzer finds a crash, a hang or a broken promise,
# or when the run never reached the phrase limit or a line crossing the read
# buffer; the input that did it is left as crash-*/timeout-*/leak-* in the
# current directory (or in $FUZZ_ARTIFACTS when set).
#   usage: fuzz/run.sh [SECONDS]
set -euo pipefail

SECONDS_TO_RUN="${1:-20}"
case "$SECONDS_TO_RUN" in
  ''|*[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;;
esac
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ARTIFACTS="${FUZZ_ARTIFACTS:-$PWD}"

# clang and its fuzzer runtime: install them when missing.
fuzzer_links() {
  local probe
  probe="$(mktemp -d)"
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
    > "$probe/probe.cpp"
  local ok=0
  clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
    >/dev/null 2>&1 || ok=1
  rm -rf "$probe"
  return $ok
}
if ! command -v clang++ >/dev/null 2>&1 || ! fuzzer_links; then
  echo "run.sh: installing clang and its fuzzer runtime" >&2
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  $SUDO apt-get install -y clang libclang-rt-14-dev
fi

BUILD="$(mktemp -d "${TMPDIR:-/tmp}/klarion-fuzz-build.XXXXXX")"
CORPUS="$(mktemp -d "${TMPDIR:-/tmp}/klarion-fuzz-corpus.XXXXXX")"
trap 'rm -rf "$BUILD" "$CORPUS"' EXIT

GENERATOR=()
if command -v ninja >/dev/null 2>&1; then GENERATOR=(-G Ninja); fi
CC=clang CXX=clang++ cmake -S "$HERE" -B "$BUILD" "${GENERATOR[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc 2>/dev/null || echo 2)"

mkdir -p "$ARTIFACTS"
# New inputs go to the scratch corpus (first directory); the seeds stay as they are.
LOG="$BUILD/fuzz.log"
status=0
"$BUILD/fuzz_language_file" "$CORPUS" "$HERE/corpus/language_file" \
  -seed=1 -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=2048 -max_len=131072 \
  -dict="$HERE/language_file.dict" -artifact_prefix="$ARTIFACTS/" -print_final_stats=1 \
  2> >(tee "$LOG" >&2) || status=$?
wait
if [ "$status" -ne 0 ]; then
  echo "run.sh: fuzz_language_file failed with status $status (artifacts in $ARTIFACTS)" >&2
  exit "$status"
fi
if ! grep -Eq "loading every phrase entry: [1-9][0-9]*; longer than the read buffer: [1-9]" "$LOG" ||
   ! grep -Eq "opening the last phrase entry: [1-9]" "$LOG"; then
  echo "run.sh: the run never reached the phrase limit or the read-buffer boundary" >&2
  exit 1
fi
exit 0
