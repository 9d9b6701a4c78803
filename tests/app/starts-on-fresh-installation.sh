#!/usr/bin/env bash
# The program starts offscreen in an empty folder, creates the embedded installation and exits cleanly.
set -euo pipefail
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
QT_QPA_PLATFORM=offscreen OUTLET_SMOKE_EXIT=1 "$exe"
[ -f Data/VX_MDB.db ] || { echo "no master database was created in $dir/Data"; exit 1; }
# A second start finds the installation and does not create it again.
QT_QPA_PLATFORM=offscreen OUTLET_SMOKE_EXIT=1 "$exe"
echo "started twice on $dir"
