# shellcheck shell=bash
# Settings files for end-to-end tests: 37 lines, each ended by CR LF, in the
# program's order (left, top, on top, euros to francs, method, two units, ten
# codes, ten names, ten notes). Names and notes are Windows-1252 bytes.

# A watchlist worth round-tripping: a negative code, an empty row between full
# ones, a name of exactly 18 characters, bytes above 127 ("é" is 233, "€" 128)
# and a note of several hundred characters.
SETTINGS_CODES=(12000 -5 0 31 7 0 0 0 0 120271)
SETTINGS_NAMES=("ACCOR" "VALEUR NEGATIVE" "" "SOCI"$'\xc9'"T"$'\xc9'" G"$'\xc9'"N"$'\xc9'"RALE"
  "ABCDEFGHIJKLMNOPQR" "" "" "" "" "DERNIER")
SETTINGS_NOTES=("achat "$'\x80'" 45.20" "" "" "ligne longue: $(printf 'x%.0s' {1..300}) fin" ""
  "" "" "" "note sans nom" "")

# settings_write <file> <left> <top> <on top> <euros to francs> <method>
#   <unit 2> <unit 3>: the file with SETTINGS_CODES, SETTINGS_NAMES and
# SETTINGS_NOTES as its watchlist.
settings_write() {
  local file=$1 value
  shift
  : >"$file"
  for value in "$@" "${SETTINGS_CODES[@]}" "${SETTINGS_NAMES[@]}" "${SETTINGS_NOTES[@]}"; do
    printf '%s\r\n' "$value" >>"$file"
  done
  [ "$(grep -c $'\r$' "$file")" -eq 37 ] || xs_fail "settings fixture $file has not 37 lines"
}

# settings_write_fresh <file> <left> <top>: what a first start without a
# settings file writes, wherever the window then is.
settings_write_fresh() {
  local SETTINGS_CODES=(0 0 0 0 0 0 0 0 0 0)
  local SETTINGS_NAMES=("" "" "" "" "" "" "" "" "" "")
  local SETTINGS_NOTES=("" "" "" "" "" "" "" "" "" "")
  settings_write "$1" "$2" "$3" FALSE FALSE 0 1 1
}
