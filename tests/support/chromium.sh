# Headless Chromium for the page tests; sourced by them, after they define
# fail MESSAGE. chromium_path answers the browser (the Debian package
# chromium, on PATH or named by $CHROMIUM) or nothing when it is missing.
# chromium_dump PROFILE ADDRESS OUT writes the DOM Chromium builds from the
# page at ADDRESS to OUT; chromium_shot PROFILE ADDRESS PNG WIDTH,HEIGHT
# takes a screenshot. Each run has a profile folder of its own under $work.

chromium_path() {
  local found=${CHROMIUM:-}
  [ -n "$found" ] || found=$(command -v chromium || command -v chromium-browser || true)
  [ -n "$found" ] && [ -x "$found" ] && echo "$found"
  return 0
}

chromium_flags=(--headless --disable-gpu --disable-quic --no-first-run
  --disable-background-networking --disable-component-update --disable-sync)
# Chromium's sandbox refuses to run as root.
[ "$(id -u)" = 0 ] && chromium_flags+=(--no-sandbox)

chromium_dump() {
  mkdir -p "$work/$1"
  timeout 180 "$chromium" "${chromium_flags[@]}" --user-data-dir="$work/$1" --dump-dom "$2" \
    >"$3" 2>"$work/$1.log" || fail "chromium --dump-dom $2 failed: $(tail -n 5 "$work/$1.log")"
}

chromium_shot() {
  mkdir -p "$work/$1"
  rm -f "$3"
  timeout 180 "$chromium" "${chromium_flags[@]}" --user-data-dir="$work/$1" --hide-scrollbars \
    --window-size="$4" --screenshot="$3" "$2" >"$work/$1.log" 2>&1 ||
    fail "chromium --screenshot failed: $(tail -n 5 "$work/$1.log")"
  [ "$(head -c 4 "$3" | od -An -tx1 | tr -d ' ')" = 89504e47 ] || fail "no PNG screenshot at $3"
}
