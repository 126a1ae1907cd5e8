#!/usr/bin/env bash
# Installs what is missing, builds Tizaro and then runs it or its tests.
#   ./build.sh run    start the program on the sample database
#   ./build.sh test   run every test (warnings are errors here)
#   ./build.sh bench  time the program on generated school-sized files
#   ./build.sh deb    make the Debian package build-deb/tizaro_<version>_<arch>.deb
# Add --sanitize to "test" for AddressSanitizer and UndefinedBehaviorSanitizer.
# Options after "bench" go to the benchmark (--help lists them).
set -euo pipefail
cd "$(dirname "$0")"

accion=${1:-run}
shift || true
sanitize=OFF
if [ "$accion" != bench ]; then
  for opcion in "$@"; do
    case "$opcion" in
      --sanitize) sanitize=ON ;;
      *) echo "unknown option: $opcion" >&2; exit 2 ;;
    esac
  done
fi

source tools/paquetes.sh
# The translations give Qt's own dialogs in Spanish; the tests read archives
# back with unzip and reports with pdftotext, and check the installed
# AppStream metadata and desktop entry with appstreamcli and
# desktop-file-validate, the sources' format with clang-format, and make a
# Spanish locale from the locales package's sources (the export's decimal
# comma).
paquetes=("${PAQUETES_BUILD[@]}" qt6-translations-l10n unzip poppler-utils)
if [ "$accion" = test ]; then paquetes+=(appstream desktop-file-utils clang-format locales); fi
# The benchmark's floors (the sqlite3 program, zip) and its X server.
if [ "$accion" = bench ]; then paquetes+=(sqlite3 zip xvfb xauth); fi
# CPack's Debian generator reads the dependencies with dpkg-shlibdeps and file.
if [ "$accion" = deb ]; then paquetes+=(dpkg-dev file); fi
instala_paquetes "${paquetes[@]}"

case "$accion" in
  run)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$(nproc)"
    exec build/tizaro
    ;;
  test)
    dir=build-test
    [ "$sanitize" = ON ] && dir=build-asan
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DTIZARO_WERROR=ON -DTIZARO_SANITIZE="$sanitize"
    cmake --build "$dir" -j "$(nproc)"
    cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure
    ;;
  bench)
    # Only the table goes to the standard output.
    cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIZARO_TESTS=OFF >&2
    cmake --build build-bench -j "$(nproc)" >&2
    exec xvfb-run -a build-bench/bench/tizaro_bench "$@"
    ;;
  deb)
    # The prefix and the program's folder the package installs to, so that
    # the folder compiled into the program is that one.
    cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_INSTALL_LIBDIR=lib -DTIZARO_TESTS=OFF -DTIZARO_BENCH=OFF
    cmake --build build-deb -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
    cd build-deb && cpack -G DEB
    ;;
  *)
    echo "usage: $0 run | test [--sanitize] | deb | bench [options]" >&2
    exit 2
    ;;
esac
