#!/bin/sh
# area.exe started as Explorer starts a program (wine start /unix), in a
# console window of its own on an X server of its own (run it under
# xvfb-run): a person types 4, Enter, 7, Enter; the window must still be there
# two seconds after the answer, close once Enter is pressed, and the program
# must end with status 0. Uses a Wine prefix of its own, made on first use.
# Usage: xvfb-run own-console.sh AREA_EXE WINE WINESERVER PREFIX
set -eu
exe=$1 wine=$2 wineserver=$3 prefix=$4
export WINEPREFIX="$prefix" WINESERVER="$wineserver" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
trap '"$wineserver" -k 2>/dev/null || true' EXIT

windows() { xdotool search --name 'area\.exe$' 2>/dev/null | wc -l; }
# Polls for up to $1 tenths of a second until the number of windows is $2.
wait_for_windows() {
  tries=$1
  while [ "$(windows)" != "$2" ]; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || return 1
    sleep 0.1
  done
}

"$wine" start /wait /unix "$exe" &
started=$!
wait_for_windows 600 1 || { echo "no console window opened"; exit 1; }
sleep 1 # the menu is written and the program waits for the choice
xdotool windowfocus --sync "$(xdotool search --name 'area\.exe$' | head -n 1)"
xdotool type --delay 50 4
xdotool key Return
xdotool type --delay 50 7
xdotool key Return
sleep 2
[ "$(windows)" = 1 ] || { echo "the window closed with the answer: nobody could read it"; exit 1; }
xdotool key Return
wait_for_windows 100 0 || { echo "the window stayed open after Enter"; exit 1; }
status=0
wait $started || status=$?
[ $status = 0 ] || { echo "area.exe ended with status $status"; exit 1; }
echo "the window kept the answer until Enter, then closed; status 0"
