#!/usr/bin/env bash
# Installs what Korvani needs on Debian 12 and builds it into build/.
#   tools/setup.sh [run|test]   run: also the desktop pieces; test: also the test server
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-run}
. tools/utf8-locale.sh
# lld: the linker of the build (see CMakeLists.txt).
pkgs=(build-essential cmake ninja-build pkg-config ccache lld
      qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libgl-dev
      libsodium-dev libsqlite3-dev libcups2-dev fonts-noto-cjk qt6-translations-l10n libxcb1-dev)
# LibreOffice Calc makes the spreadsheet reports (its SDK builds our UNO layer and the templates).
pkgs+=(libreoffice-dev libreoffice-dev-common)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
case "$mode" in
  test) pkgs+=(postgresql xvfb xauth)
        # Readers of Excel files that are not LibreOffice check the templates' format and the
        # pictures of a saved report (openpyxl reads pictures only with PIL); the PDF text tool
        # reads what a printed report shows.
        pkgs+=(python3-xlrd python3-openpyxl python3-pil poppler-utils)
        # The stock database clients check stored rows, sums and backups from outside.
        pkgs+=(sqlite3 postgresql-client)
        # The print tests run a print system of their own (a scheduler in a temporary folder)
        # with the driver of a PDF printer, whose papers include Ledger beside A3.
        pkgs+=(cups-daemon cups-client printer-driver-cups-pdf)
        # The exit test drives the real program on a private X display.
        pkgs+=(qt6-qpa-plugins xdotool)
        # The headless Calc is enough for the tests; a desktop Calc already there serves as well.
        installed libreoffice-calc || pkgs+=(libreoffice-calc-nogui) ;;
  # The server database's full backup and restore use its own client tools.
  # The desktop Calc shows the reports, in Japanese with its language pack.
  run) pkgs+=(qt6-qpa-plugins libreoffice-calc libreoffice-l10n-ja postgresql-client) ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=; [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The test build carries no debug information, which costs much of a clean build's time.
flags=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
[ "$mode" = test ] && flags+=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
# The compiler cache keys on paths relative to this folder, so another clone of the same sources
# (a later build, a CI run) reuses what an earlier one compiled; what is built is the same.
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
cmake --build build -j"$(nproc)"
