#!/usr/bin/env bash
# window_test.sh VANDREL, on a 1024 x 768 X display: plays the real program with the real mouse.
set -euo pipefail
vandrel=$1
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
cd "$scratch"
export ASAN_OPTIONS=detect_leaks=0 # the graphics driver leaks as it is unloaded
export SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent

fail() {
    echo "FAILED: $*"
    exit 1
}

for flags in "--nonsense" "--device toaster" "--server http://x/y" "--data /dev/null/data"; do
    # shellcheck disable=SC2086
    ! timeout 20 "$vandrel" $flags 2>error || fail "$flags was accepted"
    [[ $(wc -l <error) == 1 && $(<error) == vandrel:* ]] || fail "$flags gave: $(<error)"
done

# wait_for WHAT COMMAND...
wait_for() {
    local end=$((SECONDS + 60))
    until "${@:2}"; do
        ((SECONDS < end)) || fail "waited in vain for $1"
        sleep 0.05
    done
}
picture() { import -window root -format "$1" info:; }
is_painted() { (($(picture %k) > 100)); }
shows_other_than() { [[ $(picture %#) != "$1" ]]; }
quit() {
    kill "$1"
    wait "$1" || fail "the game ended with status $?"
}

# By itself, it starts its own server and keeps its records where it is told.
"$vandrel" --data own &
wait_for "the first picture" is_painted
quit $!
[[ -n $(ls own) ]] || fail "the built-in server kept no records"

"$vandrel-server" --data served --listen 127.0.0.1:0 >log &
wait_for "the server" grep -q listening log
"$vandrel" --data own --server "$(grep -o '127.0.0.1:[0-9]*' log)" &
game=$!
wait_for "the opening" is_painted
opening=$(picture %#)

# Leaving the opening sends the version check.
skip() { grep -q onlinetest log || { xdotool mousemove 930 716 click 1 && false; }; }
wait_for "the version check" skip
wait_for "the title" shows_other_than "$opening"

# START, NEW GAME, PLAY AS A GUEST and JUST START all cover this point, and the map asks for the day's data.
play() { grep -q gamesetup log || { xdotool mousemove 512 440 click 1 && false; }; }
wait_for "the map" play
quit $game
