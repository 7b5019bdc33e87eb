#!/usr/bin/env bash
# Checks that the start-up benchmark runs and that what it prints holds
# together: two short runs, with no settings file and with the typical one.
# Timings are only checked for order and sense, never against a limit: this is
# a benchmark, not a timed test.
#   - every run found the program's own 511 x 228 window, mapped before its
#     first paint, and a first paint that covered the whole window (unless the
#     window was mapped before the tool could watch it, as a busy machine may do);
#   - Tarnovex came up where its settings put it (so the file beside the copied
#     executable was read) and wrote no warning (pictures or fonts missing);
#   - the medians and the median of the per-round ratios are those of the
#     rows printed;
#   - a program that ends without showing a window makes the tool fail.
# Usage: startup_check.sh <tarnovex_bench_startup> <tarnovex> <bare window>
set -euo pipefail
tool=$1 program=$2 bare=$3
out=$(mktemp -d "${TMPDIR:-/tmp}/tarnovex-startup-check.XXXXXX")
trap 'rm -rf "$out"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# settings mode, where Tarnovex's window must come up
cases=(
  "none     288,153"
  "typical  100,80"
)

for row in "${cases[@]}"; do
  read -r settings place <<<"$row"
  log="$out/$settings.txt"
  "$tool" --program "$program" --bare "$bare" --rounds 2 --warmup 0 --settings "$settings" >"$log" 2>&1 ||
    { cat "$log" >&2; fail "$settings: the benchmark failed"; }
  cat "$log"
  ! grep -q '^# tarnovex wrote' "$log" || fail "$settings: Tarnovex wrote warnings"

  awk -v place="$place" -v mode="$settings" '
    function fail(msg) { print "FAIL: " mode ": " msg > "/dev/stderr"; bad = 1; exit 1 }
    function median(list, n,   i, j, t, a) {
      split(list, a, " ")
      for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    function near(a, b, tolerance) { return a - b <= tolerance && b - a <= tolerance }
    $1 ~ /^[0-9]+$/ && ($2 == "tarnovex" || $2 == "bare") {
      round = $1; prog = $2; mapped = $3; visible = $4; paint = $5; painted = $6; cpu = $7; kb = $8
      if (!(mapped > 0 && visible >= mapped && paint >= mapped)) fail("round " round " " prog ": times out of order: " $0)
      # A window mapped before the tool could watch it (marked late) may have had its first paint missed.
      if (painted != "100%" && $11 != "late") fail("round " round " " prog ": first paint covered " painted)
      if (!(cpu > 0 && kb > 4000 && kb < 4000000)) fail("round " round " " prog ": no sane CPU time or RSS: " $0)
      if ($10 != "511x228") fail("round " round " " prog ": window of " $10)
      if (prog == "tarnovex" && $9 != place) fail("round " round ": Tarnovex at " $9 ", expected " place)
      n[prog]++; pt[prog, round] = paint; kt[prog, round] = kb
      paints[prog] = paints[prog] " " paint; kbs[prog] = kbs[prog] " " kb
      next
    }
    $1 == "tarnovex" || $1 == "bare" { printedPaint[$1] = $3; printedKb[$1] = $5 }
    /^ratio/ { for (i = 1; i <= NF; i++) { if ($i == "paint") printedPaintRatio = $(i + 1); if ($i == "RSS") printedRssRatio = $(i + 1) } }
    END {
      if (bad) exit 1
      if (n["tarnovex"] != 2 || n["bare"] != 2) fail("expected 2 rows per program, got " n["tarnovex"] + 0 " and " n["bare"] + 0)
      for (p in n) {
        if (!near(printedPaint[p], median(paints[p], 2), 0.011)) fail(p ": median paint " printedPaint[p] " from rows " paints[p])
        if (!near(printedKb[p], median(kbs[p], 2), 0.6)) fail(p ": median RSS " printedKb[p] " from rows " kbs[p])
      }
      for (r = 1; r <= 2; r++) { rp = rp " " pt["tarnovex", r] / pt["bare", r]; rk = rk " " kt["tarnovex", r] / kt["bare", r] }
      if (printedPaintRatio == "" || !near(printedPaintRatio, median(rp, 2), 0.002)) fail("paint ratio " printedPaintRatio " from rows" rp)
      if (printedRssRatio == "" || !near(printedRssRatio, median(rk, 2), 0.002)) fail("RSS ratio " printedRssRatio " from rows" rk)
    }
  ' "$log" || fail "$settings: the output does not hold together"
done

# A program that never shows a window is an error, not a result.
if "$tool" --program /bin/true --bare "$bare" --rounds 1 --warmup 0 >"$out/true.txt" 2>&1; then
  cat "$out/true.txt" >&2
  fail "a program that showed no window was measured"
fi
grep -q 'ended before' "$out/true.txt" || { cat "$out/true.txt" >&2; fail "no reason given for /bin/true"; }
echo "ok: the start-up benchmark runs and its output holds together"
