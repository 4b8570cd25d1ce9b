#!/usr/bin/env bash
# Sets up, builds and starts Korvani on the embedded database (created on first start).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh run
exec build/app/korvani "$@"
