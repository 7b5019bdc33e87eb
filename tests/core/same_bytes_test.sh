#!/usr/bin/env bash
# The core gives the same bytes on two processors: the sentences of the
# worked examples and of the grid around them, and the digests of a random
# corpus of extended operations, which the host's run also checks against its
# x87 unit when it has one.
# Usage: same_bytes_test.sh <host programs folder> <target programs folder> <emulator command...>
set -euo pipefail
host=$1
target=$2
shift 2
emulator=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$host/tarnovex_core_sentences" >"$work/host-sentences"
"${emulator[@]}" "$target/tarnovex_core_sentences" >"$work/target-sentences"
lines=$(wc -l <"$work/host-sentences")
# The outputs must hold the calculations, not just agree on being empty.
if [ "$lines" -lt 5000 ] || ! grep -aq '^trade 0||1000|33|0|0 => .*Vous pouvez acheter 30 actions' "$work/host-sentences"; then
  echo "the host's sentences are missing ($lines lines)" >&2
  exit 1
fi
if ! cmp "$work/host-sentences" "$work/target-sentences"; then
  diff -a "$work/host-sentences" "$work/target-sentences" | head -20 >&2
  exit 1
fi
echo "sentences: $lines lines, the same bytes"

seed=${TARNOVEX_EXTENDED_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
count=${TARNOVEX_EXTENDED_COUNT:-100000}
"$host/core_extended_differential_test" --seed="$seed" --count="$count" >"$work/host-corpus"
"${emulator[@]}" "$target/core_extended_differential_test" --seed="$seed" --count="$count" >"$work/target-corpus"
digests() { awk '$2 == "digest" { print $1, $3 }' "$1"; }
digests "$work/host-corpus" >"$work/host-digests"
digests "$work/target-corpus" >"$work/target-digests"
if [ "$(wc -l <"$work/host-digests")" -lt 8 ]; then
  echo "the host's corpus printed no digests" >&2
  cat "$work/host-corpus" >&2
  exit 1
fi
if ! cmp -s "$work/host-digests" "$work/target-digests"; then
  echo "the corpus differs (seed $seed, count $count):" >&2
  diff "$work/host-digests" "$work/target-digests" >&2 || true
  exit 1
fi
cat "$work/host-corpus"
echo "corpus: seed $seed, $count operations each, the same digests on both"
