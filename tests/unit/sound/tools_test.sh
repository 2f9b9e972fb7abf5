#!/usr/bin/env bash
# The renderers refuse faulty sources, and their cache never hands out a stale sound.
set -euo pipefail
tools=$(cd "$(dirname "$0")/../../../tools/sound" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CACHE_HOME=$work/cache

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# refuses MESSAGE SCRIPT ARGUMENT...
refuses() {
    if "$tools/$2" "${@:3}" refused.mp3 2>errors; then fail "$* was accepted"; fi
    grep -q "$1" errors || fail "expected '$1', got: $(cat errors)"
    [[ ! -e refused.mp3 ]] || fail "$* left a file"
}

score() {
    printf '%s\n' X:1 M:2/4 L:1/4 Q:1/4=120 K:C '%%MIDI program 12' "$@" >score.abc
}

score 'CD|EFG|AB|]'
refuses 'score has faults' render-track score.abc
score V:1 'CD|EF|GA|]' V:2 'CD|EF|]'
refuses 'same bar line\|score has faults' render-track score.abc

printf '%s\n' '[Ping]' '0 0 hit .1 sine 900' '[Odd]' '0 0 wobble .1' >book
refuses 'no such kind of layer' render-effect book Odd
refuses 'no such recipe' render-effect book Missing

"$tools/render-effect" book Ping first.mp3
sed -i s/900/500/ book
"$tools/render-effect" book Ping second.mp3
if cmp -s first.mp3 second.mp3; then fail "a changed recipe gave the old sound"; fi

for kept in cache/vandrel-build/sound/*; do echo kept >"$kept"; done
sed -i s/wobble/wibble/ book
"$tools/render-effect" book Ping third.mp3
grep -qx kept third.mp3 || fail "a change to another recipe rendered this one again"
