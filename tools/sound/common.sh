# What the two renderers share: the meter, the synthesiser and the cache.
set -euo pipefail
export LC_ALL=C
export SOX_OPTS='-R -V1 --single-threaded --buffer 131072' # the same noise on every run, errors only, one core

rate=44100
sound_font=/usr/share/sounds/sf3/MuseScore_General_Lite.sf3
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vandrel-build/sound
float=(-e floating-point -b 32)

# Every message goes to the build's own error stream, even from a command whose errors are captured.
exec 3>&2
fail() {
    echo "$subject: $*" >&3
    exit 1
}

# Each tool gets this long, and may write files of this size, before it is stopped: a fault in a score must not keep
# the build waiting, or fill the disk, as a synthesiser that never ends would.
seconds_limit=300
mib_limit=512

# limited TOOL ARGUMENT...: runs a tool within the limits, and fails with a plain line when it passes one.
limited() {
    local status=0
    (
        ulimit -f $((mib_limit * 1024))
        exec timeout --kill-after=10 $seconds_limit "$@"
    ) || status=$?
    case $status in
    0) ;;
    124 | 137) fail "$1 ran for more than $seconds_limit seconds, and was stopped" ;;
    153) fail "$1 wrote a file of more than $mib_limit MiB, and was stopped" ;;
    *) return $status ;;
    esac
}
for tool in abc2midi fluidsynth lame mftext sox flite; do
    eval "$tool() { limited $tool \"\$@\"; }"
done

# Prints the value of an arithmetic expression with fractions.
calc() {
    awk "BEGIN { printf \"%.3f\", ($1) }"
}

# measure FILE ROW [EFFECT...]: prints one row of sox's statistics, such as "RMS lev dB".
measure() {
    sox "$1" -n "${@:3}" stats 2>&1 | awk -v row="$2" 'index($0, row) == 1 { print $4 }'
}

# amplify IN OUT GAIN CEILING: applies a gain in dB, and rounds off the peaks that it would lift above the ceiling.
amplify() {
    local boost limiter=()
    boost=$(calc "$3 - ($4)")
    [[ $boost == -* || $boost == 0.000 ]] || limiter=(0.3)
    sox "$1" -b 16 "$2" vol "$boost" dB "${limiter[@]}" gain "$4"
}

# to_midi SCORE MIDI: a warning means a wrong bar or a lost note, so it stops the build.
to_midi() {
    local report
    report=$(abc2midi "$1" -o "$2" 2>&1) || fail "$report"
    if grep -E 'Warning|Error' <<<"$report" >&2; then fail "the score has faults"; fi
}

# synthesise MIDI WAV: dry, since sox adds the room. Loading the font by command, with no reset, unpacks only the
# instruments that play, and spares each sound the seconds that the default piano takes.
synthesise() {
    {
        echo "load $sound_font 0"
        if mftext "$1" | grep -c 'Note on, chan=10 ' >/dev/null; then echo 'select 9 1 128 0'; fi
    } >"$work/commands"
    fluidsynth -niq -r $rate -g 0.3 -O float -R 0 -C 0 -f "$work/commands" -o synth.default-soundfont= \
        -o player.reset-synth=0 -o synth.dynamic-sample-loading=1 -o synth.lock-memory=0 -F "$2" "$1" >/dev/null
}

# deliver TEXT OUT: copies the MP3 of a score's or recipe's text to OUT. The script's `render SOURCE MP3` runs, with the
# scratch folder $work, only when the cache that every build folder shares has none for this text and these scripts.
deliver() {
    local hash kept
    hash=$(sha256sum <<<"$1$(<"$0")$(<"${BASH_SOURCE[0]}")")
    kept=$cache/${hash:0:32}.mp3
    if [[ -f $kept ]]; then exec cp "$kept" "$2"; fi

    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    printf '%s\n' "$1" >"$work/source"
    render "$work/source" "$work/out.mp3"
    cp "$work/out.mp3" "$2"
    # The rename keeps half a file from a build beside this one. A cache that cannot be written only costs time.
    { mkdir -p "$cache" && cp "$2" "$kept.$$" && mv "$kept.$$" "$kept"; } 2>/dev/null || true
}
