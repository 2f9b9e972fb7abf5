#!/usr/bin/env bash
# window_test.sh VANDREL, on a 1024 x 768 X display: plays the real program with the real mouse.
set -euo pipefail
vandrel=$1
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$scratch"' EXIT
cd "$scratch"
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
