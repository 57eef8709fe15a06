#!/usr/bin/env python3
"""The counter's tasks timed as a user meets them, against a slow service under a real X server.

Starts Xvfb with openbox, the stand-in service (tools/shop_service) with the demo shop, every
answer --late-ms late, and the real program (end_over_windows.py's desk), signs in by mouse and
keys (xdotool) and times, each round on a fresh program:
  - the board's first list on screen after the main window shows;
  - the spread of one reload round's requests, from the program's request log (_WinHttp_2: the
    answers' lines, every answer as late as the others);
  - each task from its first press until the board shows its result: register a walk-in, call the
    next party, admit a party, undo the last change.
A box (확인, 예) is answered by the Return key on it; everything else is pressed by mouse. "On
screen" is seen on grabs of a few pixels of the board (a row's phone cell, its state cell), about
every 50 ms. Prints each time beside the load average, and the goal of each:
(answers in a row x late) + 2 s, the first list 1.5 x late + 1 s, the round 0.5 x late.

  counter_tasks.py [--build DIR] [--display N] [--rounds N] [--late-ms MS] [--grabs DIR]
"""

import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "end_timing"))
import end_over_windows as desk_tools  # noqa: E402

# The board's page on the 1024 x 768 screen, and its controls.
BOARD = (1, 81)
FIRST_PHONE = (167, 145)
FIRST_STATE = (BOARD[0] + 6 + 440, 145)  # the state column of the left grid's first row
REGISTER = (981, 711)
UNDO = (BOARD[0] + 783 + 37, BOARD[1] + 610 + 20)


def now_ms():
    return time.monotonic_ns() / 1e6


def darkest(desk, at, size=(90, 18)):
    """The darkest grey (0..1) in a small box around at: text there is dark."""
    w, h = size
    out = subprocess.run(["import", "-display", desk.display, "-window", "root", "-crop",
                          "%dx%d+%d+%d" % (w, h, at[0] - w // 2, at[1] - h // 2), "-colorspace", "gray",
                          "-format", "%[fx:minima]", "info:"], capture_output=True, text=True).stdout
    try:
        return float(out.strip())
    except ValueError:
        return 1.0


def signature(desk, at, size=(90, 18)):
    return subprocess.run(["import", "-display", desk.display, "-window", "root", "-crop",
                           "%dx%d+%d+%d" % (size[0], size[1], at[0] - size[0] // 2, at[1] - size[1] // 2),
                           "-format", "%#", "info:"], capture_output=True, text=True).stdout.strip()


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return False


def new_window(desk, before, seconds=20):
    found = []
    wait_for(lambda: bool(found.extend(w for w in desk.windows() if w not in before) or found), seconds)
    return found[-1] if found else None


def geometry(desk, window):
    info = subprocess.run(["xwininfo", "-id", window], env=desk.env, capture_output=True, text=True).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        if value.strip().lstrip("-").isdigit():
            values[key] = int(value)
    return values["Absolute upper-left X"], values["Absolute upper-left Y"]


def answer_box(desk, before):
    """Return on the next box of the program (a window that was not there before)."""
    box = new_window(desk, before, 30)
    if box:
        time.sleep(0.05)
        desk.xdotool("key", "--window", box, "Return")
    return box


def sign_in_and_time_first_list(desk):
    shown = desk.sign_in(settle_s=0)
    if not wait_for(lambda: darkest(desk, FIRST_PHONE) < 0.35, 120):
        return None
    return now_ms() - shown


def round_spread(desk, late_ms):
    """The spread of the answers' lines of the last reload round in the request log, in ms."""
    logs = sorted(glob.glob(os.path.join(desk.demo, "*_WinHttp_2.log")))
    if not logs:
        return None
    stamps = []
    pattern = re.compile(r"^\[?(\d\d):(\d\d):(\d\d)[.:](\d{3}).*Load_검색\((1|2-\d)\) \.\.\. ResponseStr")
    with open(logs[-1], encoding="utf-8", errors="replace") as f:
        for line in f:
            m = pattern.match(line)
            if m:
                h, mi, s, ms = (int(x) for x in m.groups()[:4])
                stamps.append(((h * 60 + mi) * 60 + s) * 1000 + ms)
    if len(stamps) < 4:
        return None
    last = stamps[-4:]
    return max(last) - min(last)


def call_next(desk, admit):
    """The phone cell, 고객호출 (or 입장완료, 예), 확인, ✕; until the board shows the change."""
    before_state = signature(desk, FIRST_STATE)
    before_phone = signature(desk, FIRST_PHONE)
    before = set(desk.windows())
    started = now_ms()
    desk.click(FIRST_PHONE)
    detail = new_window(desk, before)
    if not detail:
        return None
    left, top = geometry(desk, detail)
    # The state actions open once the entry has loaded: the user presses when they look ready.
    time.sleep(0.2)
    button = (left + 10 + 350 + 32, top + 285 + 80 + 41) if admit else (left + 10 + 220 + 32, top + 285 + 80 + 41)
    windows = set(desk.windows())
    deadline = time.monotonic() + 30
    box = None
    while not box and time.monotonic() < deadline:
        desk.click(button)
        box = new_window(desk, windows, 1.0)
    if not box:
        return None
    desk.xdotool("key", "--window", box, "Return")
    if admit:
        answer_box(desk, windows | {box})
    desk.click((left + 945, top + 27))
    changed = (lambda: signature(desk, FIRST_PHONE) != before_phone) if admit else \
        (lambda: signature(desk, FIRST_STATE) != before_state)
    if not wait_for(changed, 60):
        return None
    return now_ms() - started


def undo(desk):
    before_state = signature(desk, FIRST_STATE)
    before_phone = signature(desk, FIRST_PHONE)
    started = now_ms()
    desk.click(UNDO)
    if not wait_for(lambda: signature(desk, FIRST_STATE) != before_state
                    or signature(desk, FIRST_PHONE) != before_phone, 60):
        return None
    return now_ms() - started


def register(desk, phone):
    """수기등록, the phone, the party, 검 색, 등록 완료, 예; until the board lists one more."""
    before_phone = signature(desk, FIRST_PHONE)
    before = set(desk.windows())
    started = now_ms()
    desk.click(REGISTER)
    window = new_window(desk, before)
    if not window:
        return None
    left, top = geometry(desk, window)
    time.sleep(0.2)
    desk.click((left + 266 - 10, top + 100))  # the phone box
    desk.xdotool("type", "--delay", "20", phone)
    desk.click((left + 20 + 232 + 31, top + 230 + 45 + 23))  # 총인원 +
    windows = set(desk.windows())
    desk.click((left + 331 + 35, top + 75 + 16))  # 검 색
    answer_box(desk, windows)  # no member
    windows = set(desk.windows())
    desk.click((left + 15 + 198, top + 565 + 21))  # 등록 완료
    answer_box(desk, windows)  # 예
    # The newest party is listed first.
    if not wait_for(lambda: signature(desk, FIRST_PHONE) != before_phone, 60):
        return None
    return now_ms() - started


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(desk_tools.SOURCE, "build"))
    parser.add_argument("--display", type=int, default=87)
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("--late-ms", type=int, default=3000)
    parser.add_argument("--grabs", default="")
    args = parser.parse_args()
    if args.grabs:
        os.makedirs(args.grabs, exist_ok=True)
    late = args.late_ms
    goals = {"first list": 1.5 * late + 1000, "round spread": 0.5 * late, "register a walk-in": 3 * late + 2000,
             "call the next party": 3 * late + 2000, "admit a party": 3 * late + 2000, "undo": 2 * late + 2000}
    failed = False
    with tempfile.TemporaryDirectory(prefix="tnhall-tasks-") as folder:
        desk = desk_tools.Desk(args, folder)
        try:
            for round_ in range(args.rounds):
                desk.start("*")
                try:
                    figures = {"first list": sign_in_and_time_first_list(desk)}
                    desk.grab("round%d-board" % round_)
                    figures["register a walk-in"] = register(desk, "0105123%04d" % round_)
                    figures["round spread"] = round_spread(desk, late)
                    figures["call the next party"] = call_next(desk, admit=False)
                    figures["undo"] = undo(desk)
                    figures["admit a party"] = call_next(desk, admit=True)
                    desk.grab("round%d-end" % round_)
                finally:
                    desk.stop()
                for name, ms in figures.items():
                    over = ms is None or ms > goals[name]
                    failed = failed or over
                    print("round %d %-22s %8s ms  goal %6.0f ms  load %s%s" % (
                        round_ + 1, name, "-" if ms is None else "%.0f" % ms, goals[name], desk_tools.loadavg(),
                        "  OVER" if over else ""), flush=True)
        finally:
            desk.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
