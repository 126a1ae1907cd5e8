#!/usr/bin/env bash
# Builds the fuzzing targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs each one for a while.
#   tools/fuzz.sh [SECONDS [TARGET...]]
# SECONDS per target, 60 by default; the targets are fuzz_xlsx, fuzz_ods,
# fuzz_csv, fuzz_xls and fuzz_zip, all by default. TIZARO_FUZZ_JOBS sets
# the build's parallel jobs (all cores by default).
# Crashes, sanitizer reports, timeouts and inputs that take too much memory
# are kept in build-fuzz/hallazgos/, named after their target; the inputs
# found along the way grow build-fuzz/corpus/, and the next run starts from
# there and from the seeds in fuzz/semillas/.
set -euo pipefail
cd "$(dirname "$0")/.."

segundos=${1:-60}
shift || true
objetivos=("$@")
[ ${#objetivos[@]} -gt 0 ] || objetivos=(fuzz_xlsx fuzz_ods fuzz_csv fuzz_xls fuzz_zip)
if ! [[ "$segundos" =~ ^[0-9]+$ ]] || [ "$segundos" -eq 0 ]; then
  echo "usage: $0 [SECONDS [TARGET...]]" >&2
  exit 2
fi

# What the normal build needs, and clang with its libFuzzer runtime.
source tools/paquetes.sh
instala_paquetes "${PAQUETES_BUILD[@]}" clang libclang-rt-14-dev

lanzador=()
command -v ccache >/dev/null && lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Debug keeps Qt's own assertions (an index out of a list's range stops
# the run); -O1 and line tables only keep the targets quick to build and run.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DCMAKE_CXX_COMPILER=clang++ -DTIZARO_FUZZ=ON -DTIZARO_TESTS=OFF -DTIZARO_BENCH=OFF \
  "${lanzador[@]}"
cmake --build build-fuzz -j "${TIZARO_FUZZ_JOBS:-$(nproc)}" --target "${objetivos[@]}"

mkdir -p build-fuzz/hallazgos
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
hallados=()
for objetivo in "${objetivos[@]}"; do
  corpus=build-fuzz/corpus/$objetivo
  mkdir -p "$corpus"
  diccionario=()
  [ -f "fuzz/$objetivo.dict" ] && diccionario=(-dict="fuzz/$objetivo.dict")
  echo "== $objetivo: $segundos s" >&2
  # New inputs go to the first folder only: the seeds stay as they are.
  if ! build-fuzz/fuzz/"$objetivo" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/hallazgos/$objetivo-" \
    "${diccionario[@]}" "$corpus" "fuzz/semillas/$objetivo"; then
    hallados+=("$objetivo")
  fi
done

if [ ${#hallados[@]} -gt 0 ]; then
  echo "Findings from ${hallados[*]} in build-fuzz/hallazgos/:" >&2
  ls -l build-fuzz/hallazgos >&2
  exit 1
fi
echo "No findings." >&2
