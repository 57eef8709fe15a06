#!/usr/bin/env bash
# The installer of TnHall counter, run from the self-extracting archive "VelmorQM_Last.EXE"
# (makeself unpacks it into a temporary folder and starts this script there).
#
#   VelmorQM_Last.EXE /a               the program's own upgrade: started by the program with its
#                                      folder as working directory; waits until that program has
#                                      ended, replaces the shipped files, starts the new program
#   VelmorQM_Last.EXE [--target DIR] [--allow-downgrade]
#                                      a first install (or an upgrade) by hand into DIR (default
#                                      ~/tnhall); names the Debian packages still missing and adds
#                                      the program to the user's applications menu. A version older
#                                      than the folder's is installed only with --allow-downgrade
#   tnhall-upgrade --recover DIR       (the copy kept in the program folder) finishes or rolls
#                                      back an upgrade of DIR that was cut short
#   tnhall-upgrade --seed SEED --target DIR
#                                      (the Debian package's launcher) installs the files of SEED,
#                                      the package's copy, into DIR; no menu entry (the package
#                                      has its own)
#   tnhall-upgrade --restart DIR       (the same copy) starts DIR's program again once the one
#                                      that started an upgrade has ended: the installer's archive
#                                      runs it when it fails before this script runs
#
# The version this installer carries is its payload's manifest, inside the signed bytes: the
# upgrade (/a) installs only a version newer than the folder's.
#
# One installer at a time: each holds an flock on DIR's .tnhall-install.lock from before the
# recovery to its end. An upgrade (/a) that installs nothing for any reason starts the folder's
# program again; after one that installed, the downloaded archive in the folder is removed.
#
# What the shop owns is never touched: Tnhall.cfg, Patch.ini, ForceUpgrade.ini, the logs,
# tnHallOrder.db, menu_img/, downloads/ and every file no version of the program shipped.
#
# The replacement keeps the old version whole whatever happens: the new files are unpacked into
# a work folder beside the program folder (on the same file system), then each shipped file is
# first linked into the work folder's old/ and only then renamed over by the new one, one file at
# a time, each step written to the work folder's journal. Until the journal says "commit" every
# old file is still there to be put back; a run cut short (a kill, a full disk, a power cut) is
# rolled back by the next start of the program or of this installer.
set -uo pipefail

readonly JOURNAL_NAME=.tnhall-upgrade
readonly MANIFEST_NAME=.tnhall-manifest
readonly KEEPER_NAME=tnhall-upgrade
readonly INSTALL_LOCK_NAME=.tnhall-install.lock
# How long the upgrade waits for the program that started it to end.
wait_seconds=${TNHALL_INSTALL_WAIT_SECONDS:-60}

payload=$PWD
# The files to install: the archive's, or the Debian package's copy (--seed).
files=$payload/files
program_folder=""
log_ready=0

say() { printf '%s\n' "$*" >&2; }

# A step of the installer: a line in the program folder's day log (the program's own form,
# "[HH:mm:ss.zzz]" and the text, CR LF), and on the error output.
log() {
  say "tnhall-upgrade: $*"
  [ "$log_ready" = 1 ] || return 0
  local file
  file="$program_folder/$(date +%y%m%d).log"
  # Logs hold guests' names: a new one is the user's alone, as the program makes them.
  (umask 077; printf '[%s]%s\r\n' "$(date +%H:%M:%S.%3N)" "[Setup] $*" >>"$file") 2>/dev/null || true
}

# What the shop owns, by the program's case-blind names: never shipped, never replaced.
shop_owned() {
  local lower=${1,,}
  case "$lower" in
    tnhall.cfg | patch.ini | forceupgrade.ini | tnhallorder.db | tnhallorder.db-* | *.log) return 0 ;;
    tnhall.lock | tnhall.lock.*) return 0 ;;
    menu_img | menu_img/* | downloads | downloads/*) return 0 ;;
    "$JOURNAL_NAME" | "$JOURNAL_NAME"/* | "$INSTALL_LOCK_NAME") return 0 ;;
  esac
  return 1
}

# The work folder of an upgrade of the given program folder: beside it, or inside it when the
# folder above cannot be written or lies on another file system (the renames must stay on one).
work_folder_beside() { printf '%s/.%s%s' "$(dirname "$1")" "$(basename "$1")" "$JOURNAL_NAME"; }
same_file_system() { [ "$(stat -c %d "$1" 2>/dev/null)" = "$(stat -c %d "$2" 2>/dev/null)" ]; }
work_folder_inside() { printf '%s/%s' "$1" "$JOURNAL_NAME"; }

journal_state() { head -n 1 "$1/journal" 2>/dev/null; }

# Replaces the first line of the journal ("swap" or "commit") in one rename.
set_journal_state() {
  local work=$1 state=$2
  { printf '%s\n' "$state"; tail -n +2 "$work/journal" 2>/dev/null; } >"$work/journal.next" &&
    sync "$work/journal.next" 2>/dev/null
  mv -f "$work/journal.next" "$work/journal"
}

journal_add() { printf '%s\n' "$2" >>"$1/journal" && sync "$1/journal" 2>/dev/null; }

# Puts back every file the journal says was replaced or added, newest first, then removes the
# work folder. Each step is a rename, so a rollback cut short is finished by the next one.
roll_back() {
  local work=$1 folder=$2 line kind name failed=0 steps
  [ -f "$work/journal" ] || { rm -rf "$work"; return 0; }
  # Read whole before anything is undone: a journal that cannot be read keeps the work folder.
  steps=$(tail -n +2 "$work/journal" | tac) || return 1
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    kind=${line%% *}
    name=${line#* }
    case "$kind" in
      kept)
        if [ "$work/old/$name" -ef "$folder/$name" ]; then
          # Cut short before the new file came: the old one never left.
          rm -f "$work/old/$name" || failed=1
        elif [ -e "$work/old/$name" ] || [ -L "$work/old/$name" ]; then
          mv -fT "$work/old/$name" "$folder/$name" || failed=1
        fi
        ;;
      added) rm -f "$folder/$name" || failed=1 ;;
    esac
  done <<<"$steps"
  if [ "$failed" = 0 ]; then
    rm -rf "$work"
    return 0
  fi
  return 1
}

# An upgrade of folder that was cut short: one whose installer is gone. "commit" reached means
# every new file is in place and only the old copies are left to delete; anything earlier is
# rolled back. The caller holds the folder's install lock: no installer of the folder still runs.
recover() {
  local folder=$1 work state
  for work in "$(work_folder_beside "$folder")" "$(work_folder_inside "$folder")"; do
    [ -d "$work" ] || continue
    state=$(journal_state "$work")
    if [ "$state" = commit ]; then
      # Every new file was in place: only the old copies were left to delete.
      rm -rf "$work" && log "끝나지 않은 업그레이드를 이어서 마침: 버전 $(installed_version "$folder")"
    elif [ -z "$(tail -n +2 "$work/journal" 2>/dev/null)" ]; then
      # Cut short before the first file was replaced: nothing to put back.
      rm -rf "$work" && log "끝나지 않은 업그레이드의 작업 폴더를 지움: 바뀐 파일 없음"
    elif roll_back "$work" "$folder"; then
      log "끝나지 않은 업그레이드를 되돌림: 이전 버전 그대로"
    else
      log "끝나지 않은 업그레이드를 되돌리지 못함: $work"
      return 1
    fi
  done
  return 0
}

# This folder's running program, or nothing: while it runs, the program holds an flock on the
# folder's "tnhall.lock" (the file names its process, printed here; "?" when it names none).
# Tested with a shared lock of an instant, which only a running holder refuses; no other
# process's /proc entries are read (a program that keeps its memory from dumps has them root's).
lock_holder() {
  local lock=$1/tnhall.lock pid
  [ -f "$lock" ] || return 0
  flock -n -s -E 75 "$lock" true 2>/dev/null
  [ $? -eq 75 ] || return 0
  pid=$(head -n 1 "$lock" 2>/dev/null | tr -cd '0-9')
  printf '%s' "${pid:-?}"
}

# Waits until this folder's program (the one that started this upgrade) has ended, at most
# wait_seconds. Fails with the id of the one that still runs in still_running.
still_running=""
wait_for_program_end() {
  local deadline=$((SECONDS + wait_seconds)) pid
  while :; do
    pid=$(lock_holder "$program_folder")
    [ -z "$pid" ] && return 0
    if [ "$SECONDS" -ge "$deadline" ]; then
      still_running=$pid
      return 1
    fi
    sleep 0.2
  done
}

# One installer at a time on a folder, from before the recovery to the end of the run: an flock
# on a file of the program folder (on the folder itself when no file can be made there, as in a
# read-only one), waited for at most wait_seconds. The lock goes when this script ends; the
# program it starts does not inherit it.
install_lock=""
take_install_lock() {
  local folder=$1
  if [ -z "$install_lock" ]; then
    { exec {install_lock}>>"$folder/$INSTALL_LOCK_NAME"; } 2>/dev/null ||
      { exec {install_lock}<"$folder"; } 2>/dev/null || { install_lock=""; return 0; }
  fi
  flock -n "$install_lock" && return 0
  log "다른 설치가 진행 중: 끝나기를 기다림 (최대 ${wait_seconds}초)"
  flock -w "$wait_seconds" "$install_lock" && return 0
  log "다른 설치가 ${wait_seconds}초 안에 끝나지 않음"
  return 1
}

# The program that starts its own upgrade takes the folder's install lock first and hands it over
# (TNHALL_INSTALL_LOCK_FD names the descriptor this script inherits), so that from before the
# archive is unpacked a start of the program waits for the install. Taken as this run's own lock
# when it is the folder's.
adopt_install_lock() {
  local folder=$1 fd=${TNHALL_INSTALL_LOCK_FD:-}
  unset TNHALL_INSTALL_LOCK_FD
  [[ $fd =~ ^[0-9]+$ ]] || return 0
  if [ "/dev/fd/$fd" -ef "$folder/$INSTALL_LOCK_NAME" ] || [ "/dev/fd/$fd" -ef "$folder" ]; then
    install_lock=$fd
  fi
}

# An upgrade that installed nothing: the program ended for it, so the folder's program is
# started again once that one has ended. One that still runs is left running.
program_ended=0
restart_program() {
  local folder=$1
  if [ "$program_ended" != 1 ] && ! wait_for_program_end; then
    log "프로그램(프로세스 $still_running)이 아직 실행 중이어서 다시 시작하지 않음"
    return 0
  fi
  start_program "$folder"
}

# The archive the program downloaded into its folder and started (makeself's own path, named by
# the archive's header), removed once it has installed.
remove_downloaded_archive() {
  local archive=${TNHALL_ARCHIVE:-}
  [ -n "$archive" ] || return 0
  case "$archive" in /*) ;; *) archive="${USER_PWD:-$PWD}/$archive" ;; esac
  [ -f "$archive" ] && [ "$(cd "$(dirname "$archive")" && pwd -P)" = "$(cd "$program_folder" && pwd -P)" ] || return 0
  rm -f "$archive" && log "받은 설치 파일을 지움: $archive"
}

# Starts the program of folder on its own (the upgrade's parent is ending). The tests name a
# stand-in in TNHALL_INSTALL_START.
start_program() {
  local folder=$1 program=${TNHALL_INSTALL_START:-$1/tnhall} pid
  # One started meanwhile (by the user, or after another installer) stays the only one: a second
  # would only say that it is already running.
  pid=$(lock_holder "$folder")
  if [ -n "$pid" ]; then
    log "프로그램이 이미 실행 중 (프로세스 $pid): 다시 시작하지 않음"
    return 0
  fi
  if [ ! -x "$program" ]; then
    log "프로그램을 시작할 수 없음: $program"
    return 1
  fi
  (
    [ -z "$install_lock" ] || exec {install_lock}>&-
    [ -z "$watch_pipe" ] || exec {watch_pipe}>&-
    cd "$folder" && setsid "$program" </dev/null >/dev/null 2>&1 &
  )
  log "프로그램 시작: $program"
}

# The shipped files of the version now in folder (its manifest), or nothing.
installed_files() { [ -f "$1/$MANIFEST_NAME" ] && tail -n +2 "$1/$MANIFEST_NAME"; return 0; }
installed_version() { [ -f "$1/$MANIFEST_NAME" ] && head -n 1 "$1/$MANIFEST_NAME"; return 0; }

# 1 when version a is newer than b, 0 when both are the same, -1 when a is older; each of the
# four parts compared as a number, as the program compares them (1.0.0.10 is newer than 1.0.0.9).
# A text that is no version is older than every version.
version_compare() {
  local pattern='^[0-9]{1,4}\.[0-9]{1,4}\.[0-9]{1,4}\.[0-9]{1,4}$' i
  local -a a b
  [[ $1 =~ $pattern ]] || { [[ $2 =~ $pattern ]] && echo -1 || echo 0; return; }
  [[ $2 =~ $pattern ]] || { echo 1; return; }
  IFS=. read -r -a a <<<"$1"
  IFS=. read -r -a b <<<"$2"
  for i in 0 1 2 3; do
    if ((10#${a[i]} > 10#${b[i]})); then echo 1; return; fi
    if ((10#${a[i]} < 10#${b[i]})); then echo -1; return; fi
  done
  echo 0
}

# Replaces the shipped files of folder by the payload's. On any failure the old version is put
# back and the function fails.
replace_files() {
  local folder=$1 work name dir version
  version=$(head -n 1 "$files/$MANIFEST_NAME")
  work=$(work_folder_beside "$folder")
  # One beside that is there already is another installer's (or a recovery's to come): this run
  # never swaps to a work folder inside instead, which a recovery would not pair with the other.
  if [ -e "$work" ] || [ -L "$work" ]; then
    log "작업 폴더가 이미 있음 (다른 설치가 남긴 것): $work"
    return 1
  fi
  if ! same_file_system "$folder" "$(dirname "$folder")" || ! mkdir "$work" 2>/dev/null; then
    work=$(work_folder_inside "$folder")
    if ! mkdir "$work" 2>/dev/null; then
      log "작업 폴더를 만들 수 없음 (폴더에 쓸 수 없음): $folder"
      return 1
    fi
  fi
  printf '%s\n' "$$" >"$work/pid" || { rm -rf "$work"; log "작업 폴더에 쓸 수 없음: $work"; return 1; }
  printf 'swap\n' >"$work/journal" || { rm -rf "$work"; log "작업 폴더에 쓸 수 없음: $work"; return 1; }

  # The new files, whole, on the program folder's own file system before anything is replaced.
  # The copy's errors are kept here, not in a file: the disk they are about may be full.
  local errors
  if ! errors=$(cp -a "$files" "$work/new" 2>&1) ||
     ! errors=$(find "$work/new" -type f -print0 | xargs -0 -r sync 2>&1); then
    # The work folder goes first: the day log lies on the same file system.
    rm -rf "$work"
    log "새 파일을 풀 수 없음 ($(printf '%s' "${errors:-이유를 알 수 없음}" | head -c 200 | tr '\n' ' ')): 이전 버전 그대로"
    return 1
  fi
  log "새 버전 $version 의 파일을 풀었음: $work"

  local -a names=() removed=()
  local listed old_listed
  listed=$(tail -n +2 "$files/$MANIFEST_NAME") && old_listed=$(installed_files "$folder") || {
    log "설치 목록을 읽을 수 없음: 이전 버전 그대로"
    rm -rf "$work"
    return 1
  }
  mapfile -t names <<<"$listed"
  if [ ${#names[@]} -eq 0 ] || [ -z "${names[0]}" ]; then
    log "설치 목록이 비어 있음: 이전 버전 그대로"
    rm -rf "$work"
    return 1
  fi
  names+=("$MANIFEST_NAME")
  # Files the old version shipped that the new one does not: taken away the same way.
  local -A shipped=()
  for name in "${names[@]}"; do shipped[$name]=1; done
  while IFS= read -r name; do
    [ -n "$name" ] && [ -z "${shipped[$name]:-}" ] && ! shop_owned "$name" && removed+=("$name")
  done <<<"$old_listed"

  local count=0 step_delay=${TNHALL_INSTALL_STEP_DELAY:-}
  for name in "${names[@]}" "${removed[@]}"; do
    if shop_owned "$name" || [[ "$name" == /* || "$name" == *..* ]]; then
      log "설치 목록의 이름을 받지 않음: $name"
      roll_back "$work" "$folder"
      return 1
    fi
    dir=$(dirname "$name")
    if [ -e "$folder/$name" ] || [ -L "$folder/$name" ]; then
      # The old file stays reachable in old/ (a second link, no copy) until the commit.
      if ! mkdir -p "$work/old/$dir" || ! ln "$folder/$name" "$work/old/$name" ||
         ! journal_add "$work" "kept $name"; then
        log "이전 파일을 보관할 수 없음: $name"
        rm -f "$work/old/$name"
        roll_back "$work" "$folder"
        return 1
      fi
    elif [ -n "${shipped[$name]:-}" ]; then
      if ! journal_add "$work" "added $name"; then
        log "작업 기록을 쓸 수 없음: $name"
        roll_back "$work" "$folder"
        return 1
      fi
    fi
    if [ -n "${shipped[$name]:-}" ]; then
      if ! mkdir -p "$folder/$dir" || ! mv -fT "$work/new/$name" "$folder/$name"; then
        log "새 파일로 바꿀 수 없음: $name"
        roll_back "$work" "$folder"
        return 1
      fi
    else
      rm -f "$folder/$name"
    fi
    count=$((count + 1))
    [ -z "$step_delay" ] || sleep "$step_delay"
  done
  if ! set_journal_state "$work" commit; then
    log "작업 기록을 쓸 수 없음: 이전 버전으로 되돌림"
    roll_back "$work" "$folder"
    return 1
  fi
  rm -rf "$work"
  log "새 버전 $version 설치 완료 (파일 ${count}개)"
  return 0
}

# The runtime packages the program needs, each "name" or "name|other name" (the names Debian
# gave them before and after its 64-bit time transition).
runtime_packages=(
  "libqt6widgets6|libqt6widgets6t64" "libqt6gui6|libqt6gui6t64" qt6-qpa-plugins
  "libqt6multimedia6" "libcurl4|libcurl4t64" libsqlite3-0 libmariadb3 libsodium23 libfontconfig1 libxlsxwriter4
  fonts-nanum
)

report_missing_packages() {
  command -v dpkg-query >/dev/null 2>&1 || return 0
  local group alternative found missing=()
  for group in "${runtime_packages[@]}"; do
    found=0
    IFS='|' read -r -a alternatives <<<"$group"
    for alternative in "${alternatives[@]}"; do
      if dpkg-query -W -f='${Status}' "$alternative" 2>/dev/null | grep -q "install ok installed"; then
        found=1
        break
      fi
    done
    [ "$found" = 1 ] && continue
    # The name this system's package lists know, the first one when they know none.
    local pick=${alternatives[0]}
    for alternative in "${alternatives[@]}"; do
      if apt-cache show "$alternative" >/dev/null 2>&1; then pick=$alternative; break; fi
    done
    missing+=("$pick")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    say ""
    say "프로그램에 필요한 패키지가 설치되어 있지 않습니다: ${missing[*]}"
    say "다음 명령으로 설치하세요:"
    if [ "$(id -u)" -eq 0 ]; then
      say "    apt-get install ${missing[*]}"
    else
      say "    sudo apt-get install ${missing[*]}"
    fi
    say ""
  fi
}

add_desktop_entry() {
  local folder=$1 apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
  [ -f "$folder/tnhall.desktop.in" ] || return 0
  mkdir -p "$apps" || return 0
  # Exec quotes the program's path (backslash, quote, dollar and back quote escaped inside);
  # Path and Icon take the folder as it is.
  local exec_folder=$folder
  exec_folder=${exec_folder//\\/\\\\}
  exec_folder=${exec_folder//\"/\\\"}
  exec_folder=${exec_folder//\$/\\\$}
  exec_folder=${exec_folder//\`/\\\`}
  local line
  while IFS= read -r line; do
    line=${line//@EXECFOLDER@/$exec_folder}
    printf '%s\n' "${line//@FOLDER@/$folder}"
  done <"$folder/tnhall.desktop.in" >"$apps/tnhall.desktop.part" &&
    mv -f "$apps/tnhall.desktop.part" "$apps/tnhall.desktop" &&
    say "메뉴에 추가함: $apps/tnhall.desktop"
}

# makeself removes its unpacked copy of the archive (this script's folder) when the script ends,
# but a kill of the install leaves it, and may leave the folder half upgraded with no program
# running. A watcher in a session of its own outlives such a kill: it holds the far end of a pipe
# from this script, which closes however the script ends, and an end without "done" on it is a
# kill. It then removes the unpacked copy, rolls the folder back and, for the program's own
# upgrade, starts the program again. Its output goes nowhere: it may outlive whoever reads ours.
watch_pipe=""
start_watcher() {
  local automatic=$1
  case "$payload" in "${TMPDIR:-/tmp}"/selfgz*) ;; *) return 0 ;; esac
  exec {watch_pipe}> >([ -z "$install_lock" ] || exec {install_lock}>&-
                       cd / && exec setsid bash "$payload/install.sh" --watch "$payload" "$program_folder" "$automatic" \
                         >/dev/null 2>&1)
}

watch_installer() {
  local copy=$1 folder=$2 automatic=$3 line=""
  IFS= read -r line || true
  [ "$line" = done ] && return 0
  program_folder=$folder
  [ -w "$program_folder" ] && log_ready=1
  rm -rf "$copy"
  log "설치가 중단됨: 풀어 둔 설치 파일을 지움"
  if take_install_lock "$folder" && recover "$folder" && [ "$automatic" = 1 ]; then
    restart_program "$folder"
  fi
  log "중단된 설치의 정리를 마침"
}

usage() {
  say "사용법: $(basename "${0}") [/a] [--target 폴더]"
  say "  /a             프로그램이 시작한 업그레이드 (작업 폴더가 프로그램 폴더)"
  say "  --target 폴더  설치할 폴더 (기본값 ~/tnhall)"
  say "  --allow-downgrade  폴더의 버전보다 오래된 버전도 설치"
}

main() {
  local automatic=0 target="" recover_only="" restart_only="" allow_downgrade=0 seeded=0
  while [ $# -gt 0 ]; do
    case "$1" in
      /a | /A) automatic=1 ;;
      --target) target=${2:-}; shift ;;
      --target=*) target=${1#--target=} ;;
      --recover) recover_only=${2:-}; shift ;;
      --restart) restart_only=${2:-}; shift ;;
      --allow-downgrade) allow_downgrade=1 ;;
      --seed) files=${2:-}; seeded=1; shift ;;
      --watch) watch_installer "${2:-}" "${3:-}" "${4:-0}"; return ;;
      -h | --help) usage; return 0 ;;
      *) say "알 수 없는 인자: $1"; usage; return 2 ;;
    esac
    shift
  done

  if [ -n "$recover_only" ]; then
    program_folder=$(cd "$recover_only" && pwd) || return 1
    log_ready=1
    take_install_lock "$program_folder" || return 1
    recover "$program_folder"
    return
  fi
  if [ -n "$restart_only" ]; then
    program_folder=$(cd "$restart_only" && pwd) || return 1
    log_ready=1
    adopt_install_lock "$program_folder"
    log "설치 파일을 풀지 못함 (손상되었거나 임시 폴더에 자리가 없음): 이전 버전 그대로"
    restart_program "$program_folder"
    return 1
  fi

  if [ "$automatic" = 1 ]; then
    # The program starts its upgrade in its own folder; makeself keeps that folder here.
    target=${USER_PWD:-}
    if [ -z "$target" ] || [ ! -d "$target" ]; then
      say "tnhall-upgrade: 프로그램 폴더를 알 수 없음"
      return 1
    fi
  else
    target=${target:-$HOME/tnhall}
    # makeself runs this script in its own folder: a relative target is the user's.
    case "$target" in /*) ;; *) target="${USER_PWD:-$PWD}/$target" ;; esac
    mkdir -p "$target" || { say "폴더를 만들 수 없음: $target"; return 1; }
  fi
  program_folder=$(cd "$target" && pwd) || return 1
  [ -w "$program_folder" ] && log_ready=1
  [ "$automatic" = 0 ] || adopt_install_lock "$program_folder"
  [ "$seeded" = 1 ] || start_watcher "$automatic"
  local version old
  version=$(head -n 1 "$files/$MANIFEST_NAME")
  old=$(installed_version "$program_folder")
  log "설치 시작: 버전 ${old:-없음} → $version, 폴더 $program_folder"

  if ! take_install_lock "$program_folder"; then
    log "설치하지 못함: 이전 버전 ${old:-없음} 그대로"
    [ "$automatic" = 1 ] && restart_program "$program_folder"
    return 1
  fi
  if [ "$automatic" = 1 ]; then
    if ! wait_for_program_end; then
      log "프로그램(프로세스 $still_running)이 ${wait_seconds}초 안에 끝나지 않아 설치하지 않음"
      return 1
    fi
    program_ended=1
  else
    local pid
    pid=$(lock_holder "$program_folder")
    if [ -n "$pid" ]; then
      say "이 폴더의 프로그램이 실행 중입니다 (프로세스 $pid). 프로그램을 끝낸 다음 다시 설치하세요."
      return 1
    fi
  fi

  local installed=0
  if recover "$program_folder"; then
    # The folder's version after the recovery, which may have put an older one back.
    old=$(installed_version "$program_folder")
    case "$automatic$allow_downgrade$(version_compare "$version" "$old")" in
      1?0 | 1?-1) log "받은 버전 $version 이 설치된 버전 $old 보다 새롭지 않아 설치하지 않음" ;;
      00-1) log "받은 버전 $version 이 설치된 버전 $old 보다 오래되어 설치하지 않음 (그래도 설치하려면 --allow-downgrade)" ;;
      *) replace_files "$program_folder" && installed=1 ;;
    esac
  fi
  if [ "$installed" = 0 ]; then
    log "설치하지 못함: 이전 버전 ${old:-없음} 그대로"
    [ "$automatic" = 1 ] && restart_program "$program_folder"
    return 1
  fi

  if [ "$automatic" = 1 ]; then
    remove_downloaded_archive
    start_program "$program_folder"
  else
    [ "$seeded" = 1 ] || add_desktop_entry "$program_folder"
    report_missing_packages
    say "설치 완료: $program_folder/tnhall (버전 $version)"
  fi
  return 0
}

main "$@"
status=$?
# The watcher learns that this run was not killed.
[ -z "$watch_pipe" ] || printf 'done\n' >&"$watch_pipe"
exit "$status"
