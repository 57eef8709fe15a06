# The demo's shared pieces, sourced by scripts/run, scripts/release and tools/release_check.
# shellcheck shell=bash

# The version a build tree was configured with (major.minor.0.revision).
build_version() { cat "$1/version.txt"; }

# The version the installer put into a program folder, or nothing.
installed_version() { [ -f "$1/.tnhall-manifest" ] && head -n 1 "$1/.tnhall-manifest"; return 0; }

# True when version a is newer than version b.
version_newer() { [ "$1" != "$2" ] && [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -n 1)" = "$1" ]; }

# Sets [SECTION] KEY=VALUE in an INI file of CR LF lines, adding the section or the key when
# missing and keeping every other line as it is.
ini_set() {
  local file=$1 section=$2 key=$3 value=$4
  [ -f "$file" ] || : >"$file"
  awk -v section="$section" -v key="$key" -v value="$value" '
    BEGIN { RS = "\r?\n"; ORS = "\r\n"; inside = 0; done = 0 }
    /^\[.*\]$/ {
      if (inside && !done) { print key "=" value; done = 1 }
      inside = (tolower($0) == tolower("[" section "]"))
      print; next
    }
    inside && tolower(substr($0, 1, length(key) + 1)) == tolower(key "=") {
      if (!done) { print key "=" value; done = 1 }
      next
    }
    { print }
    END {
      if (!done) {
        if (!inside) print "[" section "]"
        print key "=" value
      }
    }' "$file" >"$file.part" && mv "$file.part" "$file"
}

# The demo patch database account's password, made once for a demo folder.
demo_patchdb_password() {
  local demo=$1
  if [ ! -f "$demo/patchdb.password" ]; then
    (umask 077; openssl rand -hex 12 >"$demo/patchdb.password")
  fi
  cat "$demo/patchdb.password"
}

# True while a program of the demo folder holds the one-instance lock, or an upgrade that the
# program started is still at work: the demo's services must stay up for the new program.
demo_program_busy() {
  local demo lock pid
  demo=$(cd "$1" && pwd)
  lock="${XDG_RUNTIME_DIR:-$demo}/tnhall.lock"
  [ -d "${XDG_RUNTIME_DIR:-/nonexistent}" ] || lock="$demo/tnhall.lock"
  pid=$(head -n 1 "$lock" 2>/dev/null | tr -cd '0-9')
  if [ -n "$pid" ] && [ "$(dirname "$(readlink -f "/proc/$pid/exe" 2>/dev/null)")" = "$demo" ]; then
    return 0
  fi
  [ -d "$(dirname "$demo")/.$(basename "$demo").tnhall-upgrade" ] && return 0
  pgrep -f "install.sh /a" >/dev/null 2>&1
}
