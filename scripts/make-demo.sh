#!/usr/bin/env bash
# Puts a demo "RollCall.MDB", "Beep.WAV" and two announcements under "AUDIO" next to the
# programs in DIR, leaving alone whatever is already there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build/bin}"
mkdir -p "$dir"

if [ ! -e "$dir/RollCall.MDB" ]; then
  sqlite3 "$dir/RollCall.MDB" < "$root/data/schema.sql"
  sqlite3 "$dir/RollCall.MDB" < "$root/data/demo.sql"
  echo "Demo database: $dir/RollCall.MDB"
fi

if [ ! -e "$dir/Beep.WAV" ]; then
  sox -q -n -r 22050 -c 1 -b 16 "$dir/Beep.WAV" synth 0.12 sine 1200 vol 0.4 fade 0.005 0.12 0.02
fi

mkdir -p "$dir/AUDIO"
if [ ! -e "$dir/AUDIO/Pembukaan.WAV" ]; then
  # A rising chime stands in for the opening announcement.
  sox -q -n -r 22050 -c 1 -b 16 "$dir/AUDIO/Pembukaan.WAV" \
    synth 0.35 sine 523 vol 0.4 : synth 0.35 sine 659 vol 0.4 : synth 0.35 sine 784 vol 0.4 : \
    synth 0.6 sine 1046 vol 0.4 fade 0 0.6 0.3
fi
if [ ! -e "$dir/AUDIO/Penutupan.WAV" ]; then
  sox -q -n -r 22050 -c 1 -b 16 "$dir/AUDIO/Penutupan.WAV" \
    synth 0.35 sine 784 vol 0.4 : synth 0.35 sine 659 vol 0.4 : synth 0.7 sine 523 vol 0.4 fade 0 0.7 0.4
fi
