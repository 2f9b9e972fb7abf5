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

# refuses MESSAGE SCRIPT ARGUMENT...: and takes away the sound that an earlier build made.
refuses() {
    echo old >refused.mp3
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

# A note beyond what its instrument plays, or beyond MIDI, is named at its line: the voice's own program, a program
# changed within a line, the chords' and the drums'.
score V:1 'CD|EF|' 'GA|Bc|]' V:2 '%%MIDI program 33' 'C,D,|E,F,|' 'G,A,|B,,,,,,c|]'
refuses 'score.abc:13: .*beyond MIDI.*instrument 33 (bass) plays 23 to 72' render-track score.abc
score 'CD|EF|' 'G[I:MIDI=program 73]A,,|B,c|]'
refuses 'score.abc:8: A2 (MIDI 45) is out of the range of instrument 73 (pipe), 48 to 108' render-track score.abc
score '%%MIDI drum d 98 100' '%%MIDI drumon' 'CD|EF|' 'GA|Bc|]'
refuses 'score.abc:9: D7 (MIDI 98) is out of the range of the drum kit, 27 to 87' render-track score.abc
score V:1 'CD|EF|GA|Bc|]' V:2 '%%MIDI program 1 300' 'CD|EF|GA|Bc|]'
refuses "score.abc:10: the instrument '300' is not one of General MIDI" render-track score.abc
score '"C"CD|"G"EF|GA|[I:MIDI=chordprog 128]Bc|]'
refuses "score.abc:7: the instrument '128'" render-track score.abc
score '%%MIDI chordprog 24 octave=1' '%%MIDI bassprog -1' '"C"CD|"G"EF|GA|Bc|]'
refuses "score.abc:8: the instrument '-1'" render-track score.abc

# A tune with nothing to play, and a tempo changed within a tune, are named at their lines.
printf '%s\n' X:1 M:2/4 L:1/4 K:C >score.abc
refuses 'score.abc:1: the tune has no notes' render-track score.abc
score 'z2|z2|]'
refuses 'score.abc:1: the tune has no notes' render-track score.abc
score 'CD|EF|' '[Q:1/4=200]GA|Bc|]'
refuses 'score.abc:8: the tempo changes within the tune' render-track score.abc
score 'CD|EF|' 'Q:1/4=200' 'GA|Bc|]'
refuses 'score.abc:8: the tempo changes within the tune' render-track score.abc

# Two scores of one key, in two folders, stop the build at the second.
mkdir -p music/bank
touch music/a.abc music/b.abc music/bank/a.abc
printf 'include(%s)\nvandrel_check_score_keys(%s)\n' "$tools/../../cmake/score_keys.cmake" \
    "music/a.abc;music/b.abc;music/bank/a.abc" >keys.cmake
if cmake -P keys.cmake 2>errors; then fail "one key given twice was accepted"; fi
grep -q 'music/bank/a.abc:1: the key "a" is already given by music/a.abc' errors || fail "got: $(cat errors)"
printf 'include(%s)\nvandrel_check_score_keys(music/a.abc music/b.abc)\n' "$tools/../../cmake/score_keys.cmake" >keys.cmake
cmake -P keys.cmake || fail "scores of their own keys were refused"

# Every tool is stopped, with a plain line, once it runs too long or writes too much.
limits() {
    (
        source "$tools/common.sh"
        subject=test seconds_limit=1 mib_limit=1
        "$@"
    )
}
if limits limited sleep 5 2>errors; then fail "a tool that would not end was let run"; fi
grep -q 'test: sleep ran for more than 1 seconds' errors || fail "no plain line for the time: $(cat errors)"
if limits sox -n big.wav synth 60 sine 440 2>errors; then fail "a tool that wrote too much was let run"; fi
grep -q 'test: sox wrote a file of more than 1 MiB' errors || fail "no plain line for the size: $(cat errors)"

score V:1 'CD|EF|GA|Bc|]' V:2 '%%MIDI program 1 70' 'C,D,|E,F,|G,A,|B,c|]'
"$tools/render-track" score.abc fine.mp3 || fail "a sound score was refused"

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
