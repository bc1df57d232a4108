#!/usr/bin/env bash
# Pictures of the desktop program's windows for the documentation: starts the program's windows
# under a virtual X server (Xvfb) with a real C++ file loaded and the colouring panel open, and
# writes docs/screenshots/{main-window,find-dialog,replace-dialog,about-window}.png and the pictures
# of the batch export, FTP settings and print preview windows (batch-window, ftp-settings,
# print-preview).
# Usage: scripts/screenshots.sh [BUILD-DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
tool=$build/tests/ui/morvel_screenshots
if [[ ! -x "$tool" ]]; then
    cmake --build "$build" --target morvel_screenshots
fi
out=$root/docs/screenshots
mkdir -p "$out"
# A settings store of its own, so the pictures show the built-in colours.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config xvfb-run -a -s "-screen 0 1280x800x24" \
    "$tool" "$root/src/ui/EditorControl.cpp" "$out"
