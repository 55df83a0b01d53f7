#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (GUI tests in a virtual X server).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
bash "$root/scripts/build.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$root/build" --output-on-failure -j"$(nproc)" --timeout 300
