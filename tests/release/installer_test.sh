#!/usr/bin/env bash
# The installer against a scratch program folder that holds a shop's files.
#   installer_test.sh CASE BIN_DIR
# CASE: upgrade | by-hand | versions | running | still-running | foreign-lock | lock-timeout | race |
#       full-temp | recovery-log | full | read-only | damaged | killed | restart | launcher (the
#       Debian package's /usr/bin/tnhall) | package (the installer and the Debian package: the
#       same bytes from the same files, the package's contents)
# BIN_DIR is the build's bin folder (the build's own files for the upgrade case).
set -euo pipefail
case_name=$1 bin=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
pack="$root/tools/release/pack-installer"

# The cases that need a small or read-only file system run in a mount namespace of their own, so
# that the mount ends with the test whatever happens. The namespace keeps the machine's
# propagation as it is: making the whole tree private is refused where the root is no mount point
# (a chroot). Only the scratch folder is made private (private_scratch), before anything is
# mounted in it.
if [ -z "${TN_INSTALLER_TEST_NS:-}" ] && { [ "$case_name" = full ] || [ "$case_name" = read-only ] || [ "$case_name" = full-temp ]; }; then
  if [ "$(id -u)" -eq 0 ]; then
    exec unshare -m --propagation unchanged env TN_INSTALLER_TEST_NS=1 "$0" "$@"
  fi
  # An ordinary user mounts in a user namespace of its own. Where the system refuses one (a
  # chroot, a sandbox) the case is skipped and says why, but never under CI on a system whose
  # settings allow them: there a refusal is a fault to see.
  if ! refusal=$(unshare -rm true 2>&1); then
    allowed=1
    [ "$(cat /proc/sys/user/max_user_namespaces 2>/dev/null || echo 1)" -gt 0 ] || allowed=0
    [ "$(cat /proc/sys/kernel/unprivileged_userns_clone 2>/dev/null || echo 1)" = 1 ] || allowed=0
    if [ "${CI:-}" = true ] && [ "$allowed" = 1 ]; then
      echo "installer_test.sh: a user namespace was refused although the system allows them: $refusal" >&2
      exit 1
    fi
    echo "installer_test.sh: skipped, the case mounts file systems and this system refuses user namespaces: $refusal"
    exit 77
  fi
  exec unshare -rm --propagation unchanged env TN_INSTALLER_TEST_NS=1 "$0" "$@"
fi

scratch=$(mktemp -d)
sleeper=""
others=()
cleanup() {
  [ -z "$sleeper" ] || kill "$sleeper" 2>/dev/null || true
  for other in "${others[@]}"; do kill "$other" 2>/dev/null || true; done
  for _ in 1 2; do mountpoint -q "$scratch/fs" 2>/dev/null && umount "$scratch/fs" 2>/dev/null; done
  mountpoint -q "$scratch" 2>/dev/null && umount "$scratch" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# The scratch folder as a private mount of its own (a bind onto itself), so that what is mounted
# in it reaches no other namespace. Where the root is a mount point it is made a slave first, so
# that not even the bind reaches the machine; in a chroot the root cannot be, and only the bind
# itself is seen outside until the scratch folder is removed.
private_scratch() {
  mount --make-rslave / 2>/dev/null || true
  mount --bind "$scratch" "$scratch" && mount --make-private "$scratch"
}

failures=0
check() { # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}

export TMPDIR="$scratch/tmp" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$TMPDIR" "$HOME" "$XDG_RUNTIME_DIR"
# The program the installer starts: a stand-in that says in which folder, with which version.
started="$scratch/started"
cat >"$scratch/standin" <<EOF
#!/bin/sh
printf '%s %s\n' "\$PWD" "\$(head -n 1 .tnhall-manifest 2>/dev/null)" >>"$started"
EOF
chmod +x "$scratch/standin"
export TNHALL_INSTALL_START="$scratch/standin" TNHALL_INSTALL_WAIT_SECONDS=2

# stand_in_files DIR VERSION [EXTRA]: a small program folder's shipped files.
stand_in_files() {
  local dir=$1 version=$2
  mkdir -p "$dir/skin" "$dir/sound"
  printf '#!/bin/sh\necho %s\n' "$version" >"$dir/tnhall"
  chmod +x "$dir/tnhall"
  for f in libtnhall_sound.so libtnhall_patchdb.so libtnhall_workbook.so tnHallOrder.0.db tnhall-protect; do
    printf '%s of %s\n' "$f" "$version" >"$dir/$f"
  done
  for n in 1 2 3 4 5 6; do printf 'picture %s of %s\n' "$n" "$version" >"$dir/skin/$n.gif"; done
  printf 'sound of %s\n' "$version" >"$dir/sound/alarm.wav"
  cp "$root/tools/release/tnhall.desktop.in" "$root/tools/release/tnhall.svg" "$dir/"
}

# shop_files DIR: what a shop keeps in its program folder, none of it shipped.
shop_files() {
  local dir=$1
  mkdir -p "$dir/menu_img" "$dir/downloads"
  printf '[Service]\r\nHost=shop.example:443\r\n[Patch]\r\nDownloadServer=patch.example\r\n' >"$dir/Tnhall.cfg"
  printf '[Patch]\r\nVersion=1.0.0.1\r\nResult=Success\r\n' >"$dir/Patch.ini"
  printf '[Upgrade]\r\nForceUpgrade=True\r\n' >"$dir/ForceUpgrade.ini"
  printf '[09:00:00.000]an old day\r\n' >"$dir/200101.log"
  printf '[09:00:00.000]an old request\r\n' >"$dir/200101_WinHttp.log"
  head -c 40000 /dev/urandom >"$dir/tnHallOrder.db"
  head -c 3000 /dev/urandom >"$dir/menu_img/12.png"
  head -c 2000 /dev/urandom >"$dir/downloads/menu.zip"
  # A picture of the shop's own beside the shipped skin stays too.
  mkdir -p "$dir/skin"
  printf 'the shop logo\n' >"$dir/skin/shop_logo.png"
}

shop_sums() { # the checksums of the shop's files (today's day log aside: the installer writes it)
  (cd "$1" && find Tnhall.cfg Patch.ini ForceUpgrade.ini 200101.log 200101_WinHttp.log tnHallOrder.db \
     menu_img downloads skin/shop_logo.png -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
}

tree_sums() { # every file of a folder but today's day log, with its mode
  (cd "$1" && find . -type f ! -name "$(date +%y%m%d).log" -printf '%P %m\n' | LC_ALL=C sort &&
     find . -type f ! -name "$(date +%y%m%d).log" -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
}

# install_old DIR: version 1.0.0.0 of the stand-in installed by hand, then the shop's files.
install_old() {
  stand_in_files "$scratch/old-files" 1.0.0.0
  printf 'a picture only the old version ships\n' >"$scratch/old-files/skin/retired.gif"
  "$pack" "$scratch/old-files" 1.0.0.0 "$scratch/old/VelmorQM_Last.EXE"
  "$scratch/old/VelmorQM_Last.EXE" --target "$1" >"$scratch/old-install.out" 2>&1
  shop_files "$1"
}

# upgrade DIR ARCHIVE: the program's own start of the installer ("/a", the folder as working
# directory). Its exit code is kept in upgrade_rc.
upgrade() {
  upgrade_rc=0
  (cd "$1" && "$2" /a >"$scratch/upgrade.out" 2>&1) || upgrade_rc=$?
  # The stand-in is started on its own: give it a moment when the installer says it started it.
  if grep -q "프로그램 시작" "$scratch/upgrade.out"; then
    for _ in $(seq 1 50); do [ -s "$started" ] && break; sleep 0.1; done
  fi
}

new_archive() { # new_archive [EXTRA_FILE_BYTES]
  stand_in_files "$scratch/new-files" 1.0.0.1
  if [ -n "${1:-}" ]; then head -c "$1" /dev/urandom >"$scratch/new-files/sound/large.wav"; fi
  "$pack" "$scratch/new-files" 1.0.0.1 "$scratch/new/VelmorQM_Last.EXE"
}

# hold_lock FILE... -- COMMAND...: COMMAND run in the background holding an flock on each FILE
# (as the program holds its locks), its id in sleeper once the locks are held.
hold_lock() {
  local -a files=()
  while [ "$1" != -- ]; do files+=("$1"); shift; done
  shift
  (
    for file in "${files[@]}"; do
      exec {fd}>>"$file" && flock "$fd" || exit 1
    done
    exec "$@"
  ) </dev/null >/dev/null 2>&1 &
  sleeper=$!
  for _ in $(seq 1 100); do flock -n -s "${files[-1]}" true || return 0; sleep 0.05; done
  echo "hold_lock: ${files[*]} not taken" >&2
  return 1
}

installed_version() { head -n 1 "$1/.tnhall-manifest" 2>/dev/null || true; }
no_unpacked_copy_left() { [ -z "$(find "$TMPDIR" -maxdepth 1 -name 'selfgz*')" ]; }
no_work_folder_left() { [ ! -e "$(dirname "$1")/.$(basename "$1").tnhall-upgrade" ] && [ ! -e "$1/.tnhall-upgrade" ]; }
was_started_at() { grep -qx "$1 $2" "$started" 2>/dev/null; }
nothing_started() { [ ! -s "$started" ]; }
day_log_has() { grep -q "^\[[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9][0-9][0-9]\]\[Setup\] .*$1" "$2/$(date +%y%m%d).log"; }

same_files_as() { # same_files_as FILES_DIR PROGRAM_DIR: every shipped file is the staged one
  local name
  while IFS= read -r name; do
    cmp -s "$1/$name" "$2/$name" || { echo "differs: $name" >&2; return 1; }
  done < <(tail -n +2 "$1/.tnhall-manifest")
  cmp -s "$1/.tnhall-manifest" "$2/.tnhall-manifest"
}

p="$scratch/shop/tnhall"
case "$case_name" in
upgrade)
  install_old "$p"
  before=$(shop_sums "$p")
  # The build's own files, staged as a release stages them.
  "$root/tools/release/stage-program" "$bin" "$scratch/build-files"
  "$pack" "$scratch/build-files" 1.0.0.1 "$scratch/new/VelmorQM_Last.EXE"
  # Where the program's download puts it, and started from there.
  cp "$scratch/new/VelmorQM_Last.EXE" "$p/VelmorQM_Last.EXE"
  upgrade "$p" "$p/VelmorQM_Last.EXE"
  check "the installer ends well" test "$upgrade_rc" -eq 0
  check "the downloaded installer is removed" test ! -e "$p/VelmorQM_Last.EXE"
  check "makeself's unpacked copy is removed" no_unpacked_copy_left
  check "every shipped file is the new one" same_files_as "$scratch/build-files" "$p"
  check "the new program is a program" test -x "$p/tnhall"
  check "a file only the old version shipped is gone" test ! -e "$p/skin/retired.gif"
  check "the shop's files are byte for byte the same" test "$before" = "$(shop_sums "$p")"
  check "the new program was started in its folder" was_started_at "$p" 1.0.0.1
  check "the steps are in the day log" day_log_has "1.0.0.1 설치 완료" "$p"
  check "no work folder is left" no_work_folder_left "$p"
  ;;
by-hand)
  shop_files "$p"
  before=$(shop_sums "$p")
  new_archive
  # One runtime package is missing on this system: the installer says how to bring it.
  mkdir -p "$scratch/stub"
  cat >"$scratch/stub/dpkg-query" <<'EOF'
#!/bin/sh
for last; do :; done
[ "$last" = fonts-nanum ] && exit 1
printf 'install ok installed'
EOF
  printf '#!/bin/sh\nexit 0\n' >"$scratch/stub/apt-cache"
  chmod +x "$scratch/stub/dpkg-query" "$scratch/stub/apt-cache"
  rc=0
  (cd "$scratch" && PATH="$scratch/stub:$PATH" new/VelmorQM_Last.EXE --target shop/tnhall >"$scratch/hand.out" 2>&1) || rc=$?
  check "the install by hand ends well" test "$rc" -eq 0
  check "every shipped file is installed" same_files_as "$scratch/new-files" "$p"
  check "the shop's files are byte for byte the same" test "$before" = "$(shop_sums "$p")"
  check "the missing package is named with its apt-get line" grep -Eq "^    (sudo )?apt-get install fonts-nanum$" "$scratch/hand.out"
  entry="$HOME/.local/share/applications/tnhall.desktop"
  check "the desktop entry is in the user's applications" grep -qx "Exec=\"$p/tnhall\"" "$entry"
  check "the desktop entry shows the icon" grep -qx "Icon=$p/tnhall.svg" "$entry"
  check "nothing is started by hand" nothing_started
  check "no work folder is left" no_work_folder_left "$p"
  ;;
versions)
  # Which version the folder holds after an installer of another version: the upgrade (/a)
  # takes only a newer one, a hand install an older one only with --allow-downgrade.
  while read -r installed payload how expected rc_expected; do
    what="$installed, then $payload by $how"
    rm -rf "$p" "$started"
    if [ "$installed" != - ]; then
      stand_in_files "$scratch/v-old" "$installed"
      "$pack" "$scratch/v-old" "$installed" "$scratch/v-old.EXE"
      "$scratch/v-old.EXE" --target "$p" >"$scratch/old-install.out" 2>&1
      rm -rf "$scratch/v-old"
    fi
    stand_in_files "$scratch/v-new" "$payload"
    "$pack" "$scratch/v-new" "$payload" "$scratch/v-new.EXE"
    case "$how" in
      /a) mkdir -p "$p"; upgrade "$p" "$scratch/v-new.EXE" ;;
      hand) upgrade_rc=0; "$scratch/v-new.EXE" --target "$p" >"$scratch/upgrade.out" 2>&1 || upgrade_rc=$? ;;
      hand-allow)
        upgrade_rc=0
        "$scratch/v-new.EXE" --target "$p" --allow-downgrade >"$scratch/upgrade.out" 2>&1 || upgrade_rc=$?
        ;;
    esac
    check "$what: the folder holds $expected" test "$(installed_version "$p")" = "$expected"
    check "$what: the folder is whole" test "$(cd "$p" && ./tnhall)" = "$expected"
    check "$what: the installer's exit code" test "$upgrade_rc" -eq "$rc_expected"
    if [ "$how" = /a ] && [ "$rc_expected" -ne 0 ]; then
      check "$what: the refusal is in the day log" day_log_has "보다 새롭지 않아 설치하지 않음" "$p"
      check "$what: the folder's program is started again" was_started_at "$p" "$expected"
    fi
    rm -rf "$scratch/v-new"
  done <<'TABLE'
1.0.0.0 1.0.0.1 /a 1.0.0.1 0
1.0.0.9 1.0.0.10 /a 1.0.0.10 0
1.0.0.1 1.0.0.1 /a 1.0.0.1 1
1.0.0.2 1.0.0.1 /a 1.0.0.2 1
1.0.0.10 1.0.0.9 /a 1.0.0.10 1
1.0.0.2 1.0.0.1 hand 1.0.0.2 1
1.0.0.2 1.0.0.1 hand-allow 1.0.0.1 0
1.0.0.1 1.0.0.1 hand 1.0.0.1 0
- 1.0.0.1 hand 1.0.0.1 0
TABLE
  ;;
running)
  # The real program runs in the folder as the user who installs; it keeps its memory from dumps,
  # which makes its /proc entries root's. By hand the install is refused, the installer's start
  # never adds a second copy, and the upgrade (/a) waits for the program's end.
  install_old "$p"
  new_archive
  cp "$bin/tnhall" "$p/tnhall"
  (cd "$p" && QT_QPA_PLATFORM=offscreen exec ./tnhall) >"$scratch/program.out" 2>&1 &
  sleeper=$!
  for _ in $(seq 1 300); do flock -n -s "$p/tnhall.lock" true 2>/dev/null || break; sleep 0.1; done
  check "the program holds its folder's lock" bash -c "! flock -n -s '$p/tnhall.lock' true"
  before=$(tree_sums "$p")
  rc=0
  "$scratch/new/VelmorQM_Last.EXE" --target "$p" >"$scratch/hand.out" 2>&1 || rc=$?
  check "by hand: refused" test "$rc" -ne 0
  check "by hand: the refusal names the program" \
    grep -q "이 폴더의 프로그램이 실행 중입니다 (프로세스 $sleeper)" "$scratch/hand.out"
  check "by hand: the folder is as it was" test "$before" = "$(tree_sums "$p")"
  "$p/tnhall-upgrade" --restart "$p" >"$scratch/restart.out" 2>&1 || true
  check "start: no second copy is started" nothing_started
  check "start: the day log says why" day_log_has "아직 실행 중이어서 다시 시작하지 않음" "$p"
  (cd "$p" && TNHALL_INSTALL_WAIT_SECONDS=60 exec "$scratch/new/VelmorQM_Last.EXE" /a >"$scratch/upgrade.out" 2>&1) &
  runner=$!
  # The installer holds the folder's install lock once unpacked, and then waits for the program.
  for _ in $(seq 1 600); do flock -n -s "$p/.tnhall-install.lock" true || break; sleep 0.1; done
  sleep 2 # while the program runs nothing may land: the time the installer gets to do it wrong
  check "/a: nothing is installed while the program runs" test "$before" = "$(tree_sums "$p")"
  # The user starts the program again while the installer waits: the start waits for the
  # install, then runs the new program (the stand-in's file, which says its version).
  (cd "$p" && QT_QPA_PLATFORM=offscreen exec ./tnhall) >"$scratch/second.out" 2>&1 &
  second=$!
  others+=("$second")
  for _ in $(seq 1 300); do grep -q "설치 중인 업데이트가 끝나기를 기다립니다" "$p/$(date +%y%m%d).log" && break; sleep 0.1; done
  kill "$sleeper"
  wait "$sleeper" 2>/dev/null || true
  sleeper=""
  rc=0
  wait "$runner" || rc=$?
  check "/a: after the program's end the upgrade lands" same_files_as "$scratch/new-files" "$p"
  check "/a: the installer ends well" test "$rc" -eq 0
  for _ in $(seq 1 50); do [ -s "$started" ] && break; sleep 0.1; done
  check "/a: the new program is started" was_started_at "$p" 1.0.0.1
  for _ in $(seq 1 300); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
  check "start during the upgrade: it ended" bash -c "! kill -0 $second 2>/dev/null"
  check "start during the upgrade: it waited for the install" grep -q "]Main ... 설치 중인 업데이트가 끝나기를 기다립니다" "$p/$(date +%y%m%d).log"
  check "start during the upgrade: the new program ran" grep -qx 1.0.0.1 "$scratch/second.out"
  check "start during the upgrade: the old program never started its run" test "$(grep -c "Version: " "$p/$(date +%y%m%d).log")" -eq 1
  ;;
still-running)
  install_old "$p"
  new_archive
  # The program that started the upgrade never ends: this folder's program holds the user's
  # one-copy lock.
  cp "$(command -v sleep)" "$p/tnhall"
  : >"$p/tnhall.lock"
  before=$(tree_sums "$p")
  hold_lock "$p/tnhall.lock" -- "$p/tnhall" 60
  t0=$SECONDS
  upgrade "$p" "$scratch/new/VelmorQM_Last.EXE"
  check "the installer gives up" test "$upgrade_rc" -ne 0
  check "it waited for the bound, not forever" test $((SECONDS - t0)) -ge 2 -a $((SECONDS - t0)) -lt 20
  check "the old version is whole" test "$before" = "$(tree_sums "$p")"
  check "no second program is started beside the running one" nothing_started
  check "the day log says why" day_log_has "끝나지 않아 설치하지 않음" "$p"
  kill "$sleeper"
  wait "$sleeper" 2>/dev/null || true
  sleeper=""
  # Once the program has ended, the same installer goes through.
  upgrade "$p" "$scratch/new/VelmorQM_Last.EXE"
  check "after the program ended the upgrade lands" same_files_as "$scratch/new-files" "$p"
  ;;
foreign-lock)
  # A live program of another folder holds its locks, and a run of this folder that died left
  # its lock file behind: nothing to wait for.
  install_old "$p"
  new_archive
  mkdir -p "$scratch/elsewhere"
  cp "$(command -v sleep)" "$scratch/elsewhere/tnhall"
  # It holds its own folder's lock and the user's runtime folder's.
  hold_lock "$XDG_RUNTIME_DIR/tnhall.lock" "$scratch/elsewhere/tnhall.lock" -- "$scratch/elsewhere/tnhall" 60
  printf '%s\n' "$$" >"$p/tnhall.lock"
  TNHALL_INSTALL_WAIT_SECONDS=30 upgrade "$p" "$scratch/new/VelmorQM_Last.EXE"
  check "the upgrade lands" same_files_as "$scratch/new-files" "$p"
  check "it did not wait for the other folder's program" bash -c "! grep -q '끝나지 않아' '$p/$(date +%y%m%d).log'"
  check "the new program was started" was_started_at "$p" 1.0.0.1
  ;;
full | read-only)
  private_scratch
  mkdir -p "$scratch/fs"
  mount -t tmpfs -o size=2m tmpfs "$scratch/fs"
  p="$scratch/fs/tnhall"
  install_old "$p"
  if [ "$case_name" = full ]; then
    new_archive 3000000 # more than the file system holds
  else
    new_archive
    # A read-only bind of the file system onto itself: a user namespace may not remount the
    # file system itself read-only, only a mount of its own.
    mount --bind "$scratch/fs" "$scratch/fs" && mount -o remount,bind,ro "$scratch/fs"
  fi
  before=$(tree_sums "$p")
  upgrade "$p" "$scratch/new/VelmorQM_Last.EXE"
  check "the installer fails" test "$upgrade_rc" -ne 0
  check "the old version is whole" test "$before" = "$(tree_sums "$p")"
  check "the old program is started again" was_started_at "$p" 1.0.0.0
  check "no work folder is left" no_work_folder_left "$p"
  check "the old program runs" test "$(cd "$p" && ./tnhall)" = 1.0.0.0
  if [ "$case_name" = full ]; then
    check "the day log says why the copy failed" day_log_has "새 파일을 풀 수 없음 ([^)]*[^ )][^)]*): 이전 버전 그대로" "$p"
  fi
  ;;
damaged)
  install_old "$p"
  new_archive
  before=$(tree_sums "$p")
  size=$(stat -c %s "$scratch/new/VelmorQM_Last.EXE")
  printf '\x5a' | dd of="$scratch/new/VelmorQM_Last.EXE" bs=1 seek=$((size - 200)) conv=notrunc status=none
  upgrade "$p" "$scratch/new/VelmorQM_Last.EXE"
  check "the damaged installer fails" test "$upgrade_rc" -ne 0
  check "the old version is whole" test "$before" = "$(tree_sums "$p")"
  check "the old program runs" test "$(cd "$p" && ./tnhall)" = 1.0.0.0
  check "the old program is started again" was_started_at "$p" 1.0.0.0
  check "the day log says why" day_log_has "설치 파일을 풀지 못함" "$p"
  check "makeself's unpacked copy is removed" no_unpacked_copy_left
  ;;
full-temp)
  # makeself unpacks into the temporary folder, too small here for the new version.
  private_scratch
  install_old "$p"
  new_archive 3000000
  mkdir -p "$scratch/small-tmp"
  mount -t tmpfs -o size=1m tmpfs "$scratch/small-tmp"
  before=$(tree_sums "$p")
  TMPDIR="$scratch/small-tmp" upgrade "$p" "$scratch/new/VelmorQM_Last.EXE"
  check "the installer fails" test "$upgrade_rc" -ne 0
  check "the old version is whole" test "$before" = "$(tree_sums "$p")"
  check "the old program is started again" was_started_at "$p" 1.0.0.0
  check "makeself's unpacked copy is removed" test -z "$(ls -A "$scratch/small-tmp")"
  umount "$scratch/small-tmp"
  ;;
lock-timeout)
  # Another installer holds the folder's lock and does not end in time.
  install_old "$p"
  new_archive
  before=$(tree_sums "$p")
  # The sleep holds the lock itself (flock's own child would outlive the cleanup's kill and keep
  # the test's output open).
  hold_lock "$p/.tnhall-install.lock" -- sleep 60
  for _ in $(seq 1 50); do flock -n "$p/.tnhall-install.lock" true || break; sleep 0.1; done
  upgrade "$p" "$scratch/new/VelmorQM_Last.EXE"
  check "the installer gives up" test "$upgrade_rc" -ne 0
  check "the old version is whole" test "$before" = "$(tree_sums "$p")"
  check "the day log says why" day_log_has "다른 설치가 2초 안에 끝나지 않음" "$p"
  check "the old program is started again" was_started_at "$p" 1.0.0.0
  ;;
race)
  # The program's own upgrade and one by hand, of two versions, started together on one folder:
  # one waits for the other, and the folder ends whole at the newer version whichever came first.
  install_old "$p"
  new_archive
  stand_in_files "$scratch/newer-files" 1.0.0.2
  "$pack" "$scratch/newer-files" 1.0.0.2 "$scratch/newer/VelmorQM_Last.EXE"
  export TNHALL_INSTALL_WAIT_SECONDS=60 TNHALL_INSTALL_STEP_DELAY=0.1
  (cd "$p" && exec "$scratch/new/VelmorQM_Last.EXE" /a >"$scratch/race-a.out" 2>&1) &
  first=$!
  "$scratch/newer/VelmorQM_Last.EXE" --target "$p" >"$scratch/race-hand.out" 2>&1 &
  second=$!
  rc_a=0 rc_hand=0
  wait "$first" || rc_a=$?
  wait "$second" || rc_hand=$?
  check "the folder is whole at the newer version" same_files_as "$scratch/newer-files" "$p"
  check "the installer by hand installed it" test "$rc_hand" -eq 0
  check "one installer waited for the other" day_log_has "다른 설치가 진행 중: 끝나기를 기다림" "$p"
  check "no work folder inside the program folder was used" bash -c "! grep -q '$p/.tnhall-upgrade' '$p/$(date +%y%m%d).log'"
  check "no work folder is left" no_work_folder_left "$p"
  if [ "$rc_a" -eq 0 ]; then
    check "the upgrade that came first was undone by nothing" day_log_has "새 버전 1.0.0.1 설치 완료" "$p"
  else
    check "the upgrade that came second refused the older version" day_log_has "1.0.0.1 이 설치된 버전 1.0.0.2 보다 새롭지 않아" "$p"
  fi
  ;;
recovery-log)
  # What the recovery says is what it did.
  install_old "$p"
  before=$(tree_sums "$p")
  work="$(dirname "$p")/.$(basename "$p").tnhall-upgrade"
  mkdir -p "$work/old"
  printf 'commit\nkept tnhall\n' >"$work/journal"
  "$p/tnhall-upgrade" --recover "$p" >"$scratch/recover.out" 2>&1
  check "a committed swap is finished" day_log_has "끝나지 않은 업그레이드를 이어서 마침: 버전 1.0.0.0" "$p"
  check "and its work folder goes" no_work_folder_left "$p"
  mkdir -p "$work"
  printf 'swap\n' >"$work/journal"
  "$p/tnhall-upgrade" --recover "$p" >"$scratch/recover.out" 2>&1
  check "a swap cut short before its first file says nothing was changed" day_log_has "바뀐 파일 없음" "$p"
  check "no rollback is claimed" bash -c "! grep -q '되돌림' '$p/$(date +%y%m%d).log'"
  check "the folder is as it was" test "$before" = "$(tree_sums "$p")"
  ;;
killed)
  # Installs killed, makeself and all, at points of their way. A watcher of the install outlives
  # the kill: the unpacked copy is removed, the folder is whole at the old version, and after the
  # program's own upgrade the program is started again once the one that started it has ended.
  install_old "$p"
  new_archive
  # The lock file the program's run leaves.
  : >"$p/tnhall.lock"
  before=$(tree_sums "$p")
  journal="$(dirname "$p")/.$(basename "$p").tnhall-upgrade/journal"
  while read -r how point; do
    what="$how killed $point"
    rm -f "$started"
    if [ "$point" = waiting ]; then
      # The program that started the upgrade still runs: the installer waits for its end.
      cp "$(command -v sleep)" "$scratch/sleep-program"
      hold_lock "$p/tnhall.lock" -- "$scratch/sleep-program" 60
    fi
    if [ "$how" = /a ]; then
      (cd "$p" && TNHALL_INSTALL_WAIT_SECONDS=30 TNHALL_INSTALL_STEP_DELAY=0.3 \
         exec setsid "$scratch/new/VelmorQM_Last.EXE" /a >"$scratch/upgrade.out" 2>&1) &
    else
      (TNHALL_INSTALL_STEP_DELAY=0.3 exec setsid "$scratch/new/VelmorQM_Last.EXE" --target "$p" >"$scratch/upgrade.out" 2>&1) &
    fi
    runner=$!
    for _ in $(seq 1 200); do
      case "$point" in
        waiting) day_log_has "설치 시작: 버전 1.0.0.0 → 1.0.0.1" "$p" && break ;;
        swapping) [ "$(cat "$journal" 2>/dev/null | wc -l)" -ge 4 ] && break ;;
      esac
      sleep 0.05
    done
    # The whole install at once: its session, led by the archive's shell.
    check "$what: the installer ran in a session of its own" test "$(ps -o sid= -p "$runner" | tr -d ' ')" = "$runner"
    kill -KILL -- "-$runner" 2>/dev/null || true
    wait "$runner" 2>/dev/null || true
    if [ "$point" = swapping ]; then
      check "$what: the kill came in the middle (some files are new already)" grep -q 1.0.0.1 "$p/libtnhall_patchdb.so"
    else
      check "$what: the program's end is still awaited" test ! -s "$started"
      kill "$sleeper"
      wait "$sleeper" 2>/dev/null || true
      sleeper=""
    fi
    for _ in $(seq 1 200); do grep -q "중단된 설치의 정리를 마침" "$p/$(date +%y%m%d).log" && break; sleep 0.05; done
    check "$what: the watcher tidied up" day_log_has "중단된 설치의 정리를 마침" "$p"
    check "$what: makeself's unpacked copy is removed" no_unpacked_copy_left
    check "$what: the old version is whole" test "$before" = "$(tree_sums "$p")"
    check "$what: no work folder is left" no_work_folder_left "$p"
    if [ "$how" = /a ]; then
      check "$what: the old program is started again" was_started_at "$p" 1.0.0.0
    else
      check "$what: nothing is started" nothing_started
    fi
    [ "$point" != swapping ] || check "$what: the day log says the upgrade was rolled back" day_log_has "되돌림" "$p"
    rm -f "$p/$(date +%y%m%d).log"
  done <<'TABLE'
/a waiting
/a swapping
hand swapping
TABLE
  ;;
restart)
  # The real program started on a folder an upgrade left half done, its own file one of the new
  # ones: the start rolls back, then runs the old program file it put back.
  mkdir -p "$p/.tnhall-upgrade/old"
  cp "$bin/tnhall" "$p/tnhall"
  cp "$bin/tnhall" "$p/.tnhall-upgrade/old/tnhall"
  printf 'the new picture\n' >"$p/new.gif"
  printf 'swap\nkept tnhall\nadded new.gif\n' >"$p/.tnhall-upgrade/journal"
  install -m 0755 "$root/tools/release/install.sh" "$p/tnhall-upgrade"
  # The program's /proc entries are root's (it keeps its memory from dumps): the start-up probe
  # inside it copies out what it has mapped once its window is shown.
  (cd "$p" && QT_QPA_PLATFORM=offscreen TNHALL_PROBE_MAPS="$scratch/maps" LD_PRELOAD="$TNHALL_STARTUP_PROBE" \
     exec ./tnhall) >"$scratch/program.out" 2>&1 &
  sleeper=$!
  log="$p/$(date +%y%m%d).log"
  for _ in $(seq 1 300); do [ -s "$scratch/maps" ] && grep -q "frmLogin→Form_Activate" "$log" 2>/dev/null && break; sleep 0.1; done
  kill "$sleeper" 2>/dev/null || true
  wait "$sleeper" 2>/dev/null || true
  sleeper=""
  check "the program reached its login" grep -q "frmLogin→Form_Activate" "$log"
  check "the upgrade was rolled back before the start block" \
    test "$(grep -n "되돌림" "$log" | head -n 1 | cut -d: -f1)" -lt "$(grep -n "Version: " "$log" | head -n 1 | cut -d: -f1)"
  # The mapped program file: the restored one, not the new one the rollback renamed over.
  check "the restored program file is the one that ran" grep -q " $p/tnhall\$" "$scratch/maps"
  check "the replaced program file does not run" bash -c "! grep -q ' $p/tnhall (deleted)' '$scratch/maps'"
  check "the added file is gone" test ! -e "$p/new.gif"
  check "no work folder is left" no_work_folder_left "$p"
  ;;
launcher)
  # The Debian package's launcher (/usr/bin/tnhall) on the user's folder, the seed standing where
  # the package puts it (/opt/tnhall). The stand-in program says its version when it is started.
  seed="$scratch/seed"
  seed_of() {
    rm -rf "$seed"
    stand_in_files "$seed" "$1"
    "$pack" "$seed" "$1" "$scratch/seed-archive/VelmorQM_Last.EXE"
  }
  p="$HOME/tnhall"
  launch() { TNHALL_SEED="$seed" "$root/tools/release/tnhall-launcher" 2>"$scratch/launch.out"; }
  seed_of 1.0.0.0
  check "a first start lays the folder out and starts its program" test "$(launch)" = 1.0.0.0
  check "every shipped file is the seed's" same_files_as "$seed" "$p"
  check "no menu entry of the user's shadows the package's" test ! -e "$HOME/.local/share/applications/tnhall.desktop"
  shop_files "$p"
  before=$(tree_sums "$p")
  check "a start on the seed's version starts the program" test "$(launch)" = 1.0.0.0
  check "and leaves the folder as it is" test "$before" = "$(tree_sums "$p")"
  # A newer package.
  before=$(shop_sums "$p")
  seed_of 1.0.0.1
  check "a start after a newer package upgrades the folder" test "$(launch)" = 1.0.0.1
  check "every shipped file is the newer seed's" same_files_as "$seed" "$p"
  check "the shop's files are byte for byte the same" test "$before" = "$(shop_sums "$p")"
  check "no work folder is left" no_work_folder_left "$p"
  # The program's own upgrade takes the folder past the package.
  stand_in_files "$scratch/own-files" 1.0.0.2
  "$pack" "$scratch/own-files" 1.0.0.2 "$scratch/own/VelmorQM_Last.EXE"
  upgrade "$p" "$scratch/own/VelmorQM_Last.EXE"
  before=$(tree_sums "$p")
  check "a folder past the package starts its own program" test "$(launch)" = 1.0.0.2
  check "and is not taken back to the package's version" test "$before" = "$(tree_sums "$p")"
  rm -rf "$seed"
  rc=0
  launch >/dev/null || rc=$?
  check "without the package's files the launcher says so" test "$rc" -ne 0 -a -s "$scratch/launch.out"
  ;;
package)
  # The same files packed twice, at other times and from another folder, give the same installer
  # and the same Debian package; the package holds what it must, owned by root, dated by
  # SOURCE_DATE_EPOCH, and neither names the folders it was packed in.
  export SOURCE_DATE_EPOCH=1700000000
  # Two releases' notes, as release-notes prints them: a change too long for one changelog line,
  # one with the characters XML escapes.
  long="Keep the waiting board's figures when the shop's service answers late, and say which request is still on its way"
  printf '1.0.0.1 1700000000\n  %s\n  Mend the <result> & the coupons\n1.0.0.0 1690000000\n  Initial release.\n' \
    "$long" >"$scratch/notes"
  for run in a b; do
    stand_in_files "$scratch/$run-files" 1.0.0.1
    [ "$run" = a ] || find "$scratch/$run-files" -exec touch -d 2001-02-03 {} +
    "$pack" "$scratch/$run-files" 1.0.0.1 "$scratch/$run/VelmorQM_Last.EXE"
    "$root/tools/release/pack-deb" "$scratch/$run-files" 1.0.0.1 "$scratch/$run/tnhall_1.0.0.1_amd64.deb" "$scratch/notes"
  done
  deb="$scratch/a/tnhall_1.0.0.1_amd64.deb"
  check "the installer is the same byte for byte" cmp "$scratch/a/VelmorQM_Last.EXE" "$scratch/b/VelmorQM_Last.EXE"
  check "the package is the same byte for byte" cmp "$deb" "$scratch/b/tnhall_1.0.0.1_amd64.deb"
  check "the installer names no folder it was packed in" sh -c '! grep -aq "$1" "$2"' - "$scratch" "$scratch/a/VelmorQM_Last.EXE"
  dpkg-deb -x "$deb" "$scratch/unpacked"
  dpkg-deb -e "$deb" "$scratch/unpacked/DEBIAN"
  check "the package names no folder it was packed in" sh -c '! grep -raq "$1" "$2"' - "$scratch" "$scratch/unpacked"
  listing=$(dpkg-deb -c "$deb")
  check "every entry is root's" sh -c '! printf "%s
" "$1" | grep -vq "^[^ ]* root/root "' - "$listing"
  check "every entry is dated by SOURCE_DATE_EPOCH"     sh -c '! printf "%s
" "$1" | grep -vq " $(date -u -d @1700000000 "+%Y-%m-%d %H:%M") "' - "$listing"
  for f in opt/tnhall/tnhall opt/tnhall/.tnhall-manifest opt/tnhall/tnhall-upgrade opt/tnhall/skin/1.gif \
           usr/bin/tnhall usr/share/applications/tnhall.desktop usr/share/icons/hicolor/scalable/apps/tnhall.svg \
           usr/share/doc/tnhall/copyright usr/share/doc/tnhall/changelog.gz usr/share/man/man1/tnhall.1.gz \
           usr/share/icons/hicolor/48x48/apps/tnhall.png usr/share/icons/hicolor/64x64/apps/tnhall.png \
           usr/share/icons/hicolor/128x128/apps/tnhall.png usr/share/icons/hicolor/256x256/apps/tnhall.png \
           usr/share/metainfo/example.tnhall.counter.metainfo.xml usr/share/tnhall/screenshots/board.png; do
    check "the package holds /$f" test -f "$scratch/unpacked/$f"
  done
  changelog=$(zcat "$scratch/unpacked/usr/share/doc/tnhall/changelog.gz")
  check "the changelog has an entry for each release, the newest first" \
    test "$(printf '%s\n' "$changelog" | grep '^tnhall ' | tr '\n' '|')" = \
    "tnhall (1.0.0.1) stable; urgency=medium|tnhall (1.0.0.0) stable; urgency=medium|"
  check "each entry lists its release's changes" sh -c 'printf "%s\n" "$1" | tr -s " \n" "  " |
    grep -qF "* $2 * Mend the <result> & the coupons -- "' - "$changelog" "$long"
  check "no changelog line is longer than 80 characters" sh -c '! printf "%s\n" "$1" | grep -q ".\{81\}"' - "$changelog"
  check "the changelog is one dpkg reads" sh -c 'printf "%s\n" "$1" >"$2/changelog" &&
    test "$(dpkg-parsechangelog -l "$2/changelog" -S Version)" = 1.0.0.1' - "$changelog" "$scratch"
  metainfo="$scratch/unpacked/usr/share/metainfo/example.tnhall.counter.metainfo.xml"
  check "the metainfo lists each release" test "$(grep -c "<release version=" "$metainfo")" = 2
  check "the metainfo holds the changes, escaped" grep -qF "<li>Mend the &lt;result&gt; &amp; the coupons</li>" "$metainfo"
  check "appstreamcli finds the metainfo valid" appstreamcli validate --no-net --pedantic "$metainfo"
  check "the package has a postrm: dpkg keeps it until it is purged" test -x "$scratch/unpacked/DEBIAN/postrm"
  check "the seed is the packed folder" same_files_as "$scratch/a-files" "$scratch/unpacked/opt/tnhall"
  check "/usr/bin/tnhall is the launcher" cmp "$root/tools/release/tnhall-launcher" "$scratch/unpacked/usr/bin/tnhall"
  entry="$scratch/unpacked/usr/share/applications/tnhall.desktop"
  check "the menu entry starts the launcher" grep -qx "Exec=tnhall" "$entry"
  check "the menu entry shows the theme's icon" grep -qx "Icon=tnhall" "$entry"
  check "the menu entry names no folder" sh -c '! grep -q "@\|^Path=" "$1"' - "$entry"
  depends=$(dpkg-deb -f "$deb" Depends)
  for needed in libcurl4 qt6-qpa-plugins qt6-translations-l10n ca-certificates wget fonts-nanum; do
    check "Depends names $needed" sh -c 'printf ", %s," "$1" | grep -q ", $2[ ,]"' - "$depends" "$needed"
  done
  check "the package is version 1.0.0.1 for amd64" test "$(dpkg-deb -f "$deb" Version Architecture | tr '\n' ' ')" = \
    "Version: 1.0.0.1 Architecture: amd64 "
  ;;
release-notes)
  # The notes come from the history of the checkout the script lies in: a scratch one, with
  # releases tagged v<VERSION>.
  repo="$scratch/repo"
  mkdir -p "$repo/tools/release"
  cp "$root/tools/release/release-notes" "$repo/tools/release/"
  commit() { echo "$1" >>"$repo/f"; git -C "$repo" add -A && git -C "$repo" -c user.name=t -c user.email=t@t commit -qm "$1"; }
  git -C "$repo" init -q
  notes() { SOURCE_DATE_EPOCH=1700000000 "$repo/tools/release/release-notes" "$1"; }
  commit "The first"
  check "the first release says so" test "$(notes 1.0.0.1)" = "$(printf '1.0.0.1 1700000000\n  Initial release.')"
  git -C "$repo" tag v1.0.0.1
  commit "Mend the board"
  commit "Add the coupons"
  git -C "$repo" tag v1.0.0.2
  git -C "$repo" tag not-a-release
  commit "Count the no-shows"
  first=$(git -C "$repo" log -1 --format=%ct v1.0.0.1) second=$(git -C "$repo" log -1 --format=%ct v1.0.0.2)
  check "each release lists the commits since the one before it, the newest first" test "$(notes 1.0.0.3)" = \
    "$(printf '1.0.0.3 1700000000\n  Count the no-shows\n1.0.0.2 %s\n  Add the coupons\n  Mend the board\n1.0.0.1 %s\n  Initial release.' \
      "$second" "$first")"
  check "a release built again lists the commits since the release before it" \
    sh -c 'test "$(SOURCE_DATE_EPOCH=1700000000 "$1" 1.0.0.2 | head -n 4)" = "$(printf "1.0.0.2 1700000000\n  Count the no-shows\n  Add the coupons\n  Mend the board")"' \
    - "$repo/tools/release/release-notes"
  git -C "$repo" tag v1.0.0.9 HEAD~1
  check "a newer release is none of the notes" sh -c '! "$1" 1.0.0.3 | grep -q "^1.0.0.9 "' - "$repo/tools/release/release-notes"
  rm -rf "$repo/.git"
  check "out of a checkout the release stands alone" test "$(notes 1.0.0.4)" = "$(printf '1.0.0.4 1700000000\n  Release 1.0.0.4.')"
  ;;
*)
  echo "installer_test.sh: no case $case_name" >&2
  exit 2
  ;;
esac

if [ "$failures" -gt 0 ]; then
  for f in "$scratch"/*.out; do [ -f "$f" ] && { echo "--- $f"; cat "$f"; }; done >&2
  exit 1
fi
