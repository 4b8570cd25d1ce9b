#!/bin/sh
# Runs one test with a temporary folder of its own (TMPDIR), removed when the test ends: what
# the test and the programs it starts write there (LibreOffice's lu*.tmp folders, pictures of
# screens) neither stays behind nor meets the files of another run beside it.
dir=$(mktemp -d "${TMPDIR:-/tmp}/korvani-test.XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT
trap 'kill -TERM "$child" 2>/dev/null; wait "$child"; exit 143' TERM INT
TMPDIR=$dir "$@" &
child=$!
wait "$child"
status=$?
exit $status
