# The demo's shared pieces, sourced by scripts/run, scripts/release and tools/release_check.
# shellcheck shell=bash

# Copies the program of a checkout's build (its libraries, the order database, the skin and the
# sounds) into a demo program folder.
demo_install_program() {
  local root=$1 demo=$2 d
  cp "$root/build/bin/tnhall" "$demo/tnhall"
  # The program's libraries (sound, patch database, workbook) are loaded from its folder on first use.
  cp "$root"/build/bin/libtnhall_*.so "$demo/"
  cp "$root/build/bin/tnHallOrder.0.db" "$demo/tnHallOrder.0.db"
  for d in skin sound; do
    rm -rf "${demo:?}/$d"; cp -r "$root/$d" "$demo/$d"
  done
  rm -f "$demo/.tnhall-manifest"
}

# Points a demo folder's Tnhall.cfg at the stand-in service on a loopback port.
demo_set_service() {
  local cfg=$1 port=$2 ca=$3
  ini_set "$cfg" Service Host "127.0.0.1:$port"
  ini_set "$cfg" Service CAFile "$(realpath "$ca")"
}

# Points it at the demo patch database; the password is stored as the program keeps it.
demo_set_patchdb() {
  local cfg=$1 port=$2 password=$3 ca=$4 protect=$5
  ini_set "$cfg" PatchDB Server 127.0.0.1
  ini_set "$cfg" PatchDB Port "$port"
  ini_set "$cfg" PatchDB Account patch
  ini_set "$cfg" PatchDB Password "$(printf '%s' "$password" | "$protect")"
  ini_set "$cfg" PatchDB CAFile "$(realpath "$ca")"
}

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

# True while a program of the demo folder holds its one-copy lock, or an upgrade that the
# program started is still at work: the demo's services must stay up for the new program.
demo_program_busy() {
  local demo lock
  demo=$(cd "$1" && pwd)
  # The program holds an flock on its folder's tnhall.lock while it runs, an installer one on the
  # folder's .tnhall-install.lock.
  for lock in "$demo/tnhall.lock" "$demo/.tnhall-install.lock"; do
    [ -f "$lock" ] && ! flock -n -s "$lock" true 2>/dev/null && return 0
  done
  [ -d "$(dirname "$demo")/.$(basename "$demo").tnhall-upgrade" ] && return 0
  pgrep -f "install.sh /a" >/dev/null 2>&1
}
