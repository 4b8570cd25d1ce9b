#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite, with a PostgreSQL server of its own for the
# server-kind tests (started in a temporary folder, stopped afterwards).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
. tools/utf8-locale.sh
tools/setup.sh test
pgdir=$(mktemp -d /tmp/korvani-pg.XXXXXX)
port=$((20000 + RANDOM % 20000))
trap '"$root/tools/pg-test-server.sh" stop "$pgdir"; rm -rf "$pgdir"' EXIT
export KORVANI_TEST_PG=$("$root/tools/pg-test-server.sh" start "$pgdir" "$port")
cd build
ctest --output-on-failure -j"$(nproc)" "$@"
