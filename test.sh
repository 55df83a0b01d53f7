#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs every test. GUI
# tests each get a virtual X server of their own (scripts/run-on-own-xvfb.sh), so they need no
# display here.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
bash "$root/scripts/build.sh"
ctest --test-dir "$(bash "$root/scripts/build-folder.sh")" --output-on-failure -j"$(nproc)" --timeout 300
