#!/usr/bin/env bash
# What a screen reader finds over AT-SPI: every showing object named, none a
# nameless filler, the controls with their French names and roles, nothing of
# the parked panels; the on-top button pressed through its action puts the
# window above the others and renames itself; a calculation's sentence comes
# to the reader as new text of "Résultat".
# Usage: screen_reader_test.sh <tarnovex executable> <artefact folder>
set -euo pipefail
here=$(dirname "$0")
source "$here/lib/xsession.sh"
source "$here/lib/settings.sh"

exe=$1
xs_start_session "$2"
xs_start_accessibility

settings_write "$XS_TMP/start.ini" 100 80 FALSE FALSE 0 1 1
xs_start_program "$exe" "$XS_TMP/start.ini"
wid=$(xs_find_window "$XS_APP_PID" 20)
xs_expect_geometry "$wid" "100 80 511 228" "start"
xs_wait_for 20 xs_atspi tree || { xs_atspi tree; cat "$XS_TMP/program.log"; false; } || xs_fail "the program is not on the accessibility bus"
# The tree fills in as Qt registers the window's objects.
has_line() { xs_atspi tree | grep -xF "$1" >/dev/null; }
showing_count() { [ "$(xs_atspi tree | grep -c '|showing|')" -eq "$1" ]; }
xs_wait_for 10 has_line "2|push button|Calculer|showing|Press,SetFocus" || true
xs_atspi tree >"$XS_ARTEFACTS/tree.txt"
xs_step started

# role, name, and the actions a reader can run (as the tree lists them)
expected=(
  "push button|Toujours au premier plan|showing|Press"
  "push button|À propos|showing|Press"
  "push button|Liste des valeurs|showing|Press"
  "push button|Enrouler|showing|Press"
  "push button|Réduire|showing|Press"
  "push button|Fermer|showing|Press"
  "push button|Inverser le sens de conversion|showing|Press"
  "push button|Effacer|showing|Press"
  "image|Francs|showing|"
  "image|Euros|showing|"
  "text|Montant en francs|showing|SetFocus"
  "label|Contre-valeur en euros|showing|"
  "combo box|Méthode de calcul|showing|ShowMenu,SetFocus"
  "text|Montant disponible|showing|SetFocus"
  "combo box|Montant disponible, unité|showing|ShowMenu,SetFocus"
  "text|Cours d'action|showing|SetFocus"
  "combo box|Cours d'action, unité|showing|ShowMenu,SetFocus"
  "label|Résultat|showing|"
)
for line in "${expected[@]}"; do
  cut -d'|' -f2- "$XS_ARTEFACTS/tree.txt" | grep -qixF "$line" ||
    xs_fail "not in the tree: [$line] (see $XS_ARTEFACTS/tree.txt)"
done
# Every showing object below the application has a name and a role a reader knows.
awk -F'|' '$1 > 0 && $4 == "showing" && ($3 == "" || $2 == "filler" || $2 == "unknown")' \
  "$XS_ARTEFACTS/tree.txt" >"$XS_TMP/bad"
[ ! -s "$XS_TMP/bad" ] || xs_fail "showing objects without name or with no role: $(cat "$XS_TMP/bad")"
# Nothing of the closed panels shows: they are built when first opened.
panel_names=("Code, ligne 1" "Note, ligne 10" "Fermer la liste des valeurs" "Fermer « À propos »")
for name in "${panel_names[@]}"; do
  ! grep -F "|$name|" "$XS_ARTEFACTS/tree.txt" | grep -q '|showing|' || xs_fail "$name is reported as showing"
done
xs_log "ok: $(grep -c '|showing|' "$XS_ARTEFACTS/tree.txt") showing objects, all named, none a filler"

# Opened by a reader's press, each panel shows its controls; closed, they stay on
# the bus, parked, but hidden.
xs_atspi press "Liste des valeurs"
xs_wait_for 10 has_line "3|text|Code, ligne 1|showing|SetFocus" || xs_fail "the opened watchlist's fields do not show"
# What the open watchlist covers is out of sight and out of the reader's way.
xs_atspi tree >"$XS_ARTEFACTS/tree-watchlist-open.txt"
for name in "Montant en francs" "Montant disponible" "Cours d'action" "Méthode de calcul" "Résultat"; do
  ! grep -F "|$name|" "$XS_ARTEFACTS/tree-watchlist-open.txt" | grep -q '|showing|' ||
    xs_fail "$name is reported as showing under the open watchlist"
done
xs_atspi press "Fermer la liste des valeurs"
xs_atspi press "À propos"
xs_wait_for 10 has_line "3|push button|Fermer « À propos »|showing|Press" || xs_fail "the opened about panel does not show"
xs_atspi press "Fermer « À propos »"
xs_wait_for 10 showing_count 26 || xs_fail "closed again, the panels still show"
xs_atspi tree >"$XS_ARTEFACTS/tree-panels-closed.txt"
for name in "${panel_names[@]}"; do
  grep -F "|$name|" "$XS_ARTEFACTS/tree-panels-closed.txt" | grep -q '|hidden|' ||
    xs_fail "$name: not in the tree as hidden once its panel was closed"
done
xs_log "ok: the panels opened and closed over AT-SPI; closed, their controls are hidden"

# The on-top button pressed by a reader.
xs_atspi press "Toujours au premier plan" || xs_fail "no press action on the on-top button"
xs_wait_for 5 xs_has_state "$wid" _NET_WM_STATE_ABOVE || xs_fail "pressed over AT-SPI, the window is not above: [$(xs_wm_state "$wid")]"
xs_wait_for 5 xs_atspi text "Contre-valeur en euros" >/dev/null || true
xs_wait_for 10 has_line "2|push button|Ne plus rester au premier plan|showing|Press" ||
  { xs_atspi tree | grep -i "premier" >&2; xs_fail "the on-top button did not take its new name"; }
xs_step on-top-pressed
xs_atspi press "Ne plus rester au premier plan"
xs_wait_for 5 bash -c "! xprop -id $wid _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE" || xs_fail "pressed again, still above"
xs_log "ok: the on-top button pressed over AT-SPI, on and off"

# Rolled up by a reader's press, the window shows its title strip only, and so
# does the tree: the application, the window, its face and the six buttons.
xs_atspi press "Enrouler"
xs_expect_geometry "$wid" "100 80 511 24" "pressed Enrouler"
xs_wait_for 10 showing_count 9 || {
  xs_atspi tree | grep '|showing|' >&2
  xs_fail "rolled up, the tree shows more than the title strip"
}
xs_step rolled-up
xs_atspi press "Dérouler"
xs_expect_geometry "$wid" "100 80 511 228" "pressed Dérouler"
xs_wait_for 10 showing_count 26 || xs_fail "unrolled, the tree does not show the 26 objects again"
xs_log "ok: rolled up over AT-SPI, only the title strip showing; unrolled, all again"

# A calculation typed at the keyboard: the reader hears the sentence as new text.
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true
xs_atspi listen "Résultat" 15 >"$XS_TMP/heard" &
listener=$!
xs_track "$listener"
xs_wait_for 10 grep -qx ready "$XS_TMP/heard" || xs_fail "the listener did not start"
# The converter's key, then Tab: the first entry of the calculator.
xs_key alt+c
xs_key Tab
xs_type 1000
xs_key Tab
xs_type 33
xs_key Return
xs_wait_for 10 grep -q "Reste 10 " "$XS_TMP/heard" || xs_fail "no sentence heard: $(cat "$XS_TMP/heard")"
xs_step result-heard
cp "$XS_TMP/heard" "$XS_ARTEFACTS/heard.txt"
grep -q "Vous pouvez acheter 30 actions" "$XS_TMP/heard" || xs_fail "heard [$(cat "$XS_TMP/heard")]"
xs_atspi text "Résultat" >"$XS_TMP/result"
grep -q "Vous pouvez acheter 30 actions" "$XS_TMP/result" || xs_fail "the result reads [$(cat "$XS_TMP/result")]"
xs_log "ok: heard [$(grep -v '^ready$' "$XS_TMP/heard" | head -n2 | tr '\n' ' ')]"
