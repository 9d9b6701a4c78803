#!/usr/bin/env bash
# The program starts offscreen in an empty folder, creates the embedded installation, shows its main
# window and exits cleanly; a second start finds the installation; the edition is the name it is started
# by; an 800 x 600 screen and a second instance are refused with their messages and exit codes.
set -euo pipefail
exe=$(readlink -f "$1")
bin=$(dirname "$exe")
dir=$(mktemp -d)
first=
cleanup() {
    if [ -n "$first" ]; then kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; fi
    rm -rf "$dir"
}
trap cleanup EXIT
# The program's lock, per-user settings and system settings folder stay inside the test.
mkdir -p "$dir/run" "$dir/home" "$dir/etc" "$dir/program"
chmod 700 "$dir/run"
export XDG_RUNTIME_DIR="$dir/run" HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" OUTLET_SYSTEM_FOLDER="$dir/etc"
export QT_QPA_PLATFORM=offscreen
cd "$dir/program"
err="$dir/stderr.txt"

fail() { echo "$1"; echo "--- standard error:"; cat "$err" 2>/dev/null || true; exit 1; }

# starts NAME EXPECTED-CODE [environment...]: runs the program by NAME with the smoke switch.
starts() {
    local name=$1 want=$2 code=0
    shift 2
    env OUTLET_SMOKE_EXIT=1 "$@" "$bin/$name" 2>"$err" || code=$?
    [ "$code" -eq "$want" ] || fail "$name exited with $code, expected $want"
}

starts outlet 0
[ -f Data/VX_MDB.db ] || fail "no master database was created in $dir/program/Data"
grep -q '^main window shown: ' "$err" || fail "the main window did not show"
! grep -q '^dialog ' "$err" || fail "the first start showed a dialog"

starts outlet 0
grep -q '^main window shown: ' "$err" || fail "the second start did not reach the main window"
! grep -q '^dialog ' "$err" || fail "the second start showed a dialog"

starts vxpos 0
grep -q '(edition vxpos)$' "$err" || fail "the link vxpos did not start the vxpos edition"

printf '{"screens":[{"name":"s","x":0,"y":0,"width":800,"height":600,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}' \
    >"$dir/screen.json"
starts outlet 5 QT_QPA_PLATFORM="offscreen:configfile=$dir/screen.json"
grep -q 'رزولوشن سیستم مناسب اجرای برنامه نمی باشد.' "$err" || fail "no resolution message"
! grep -q '^main window shown: ' "$err" || fail "an 800 x 600 screen reached the main window"

# A first instance that keeps running; the second one is refused and leaves it running.
OUTLET_UNATTENDED=1 "$bin/outlet" 2>"$dir/first.txt" &
first=$!
for _ in $(seq 300); do
    grep -q '^main window shown: ' "$dir/first.txt" 2>/dev/null && break
    kill -0 "$first" 2>/dev/null || fail "the first instance ended early: $(cat "$dir/first.txt")"
    sleep 0.1
done
grep -q '^main window shown: ' "$dir/first.txt" || fail "the first instance did not come up"
starts outlet 0
grep -q 'نرم افزار شما يک بار اجرا شده است.' "$err" || fail "no message for the second instance"
! grep -q '^main window shown: ' "$err" || fail "the second instance reached the main window"
kill -0 "$first" 2>/dev/null || fail "the first instance did not survive the second start"

echo "started on $dir/program"
