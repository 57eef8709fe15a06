#!/usr/bin/env python3
"""The end over every kind of working window, timed as a user meets it under a real X server.

Starts Xvfb with openbox on a display of its own, the stand-in service (tools/shop_service) with
the demo shop and the real program from a fresh program folder, signs in by mouse and keys
(xdotool), walks by mouse to a working window, and presses "종료" on the main window's bar: once
the window is idle, and once while its own request is on its way (the stand-in answers that one
path late). It times the press to the question's window shown on the X server, and the press of
"예" to the program's process gone. Every kind of window is walked in each round, the rounds
one after another; prints each time, the median and the longest of each kind, and the load
average before and after, and exits 1 when any time is the limit or longer (or no question came).
The times hold the tool's own press (an xdotool run, about 3 ms) and its polling (about 5 ms a
look for the question's window, 2 ms for the process).

The road's presses are laid for the 1024 x 768 page the program draws on a screen of that size.

  end_over_windows.py [--build DIR] [--display N] [--rounds N] [--late-ms MS] [--limit-ms MS]
                      [--only NAME,...] [--grabs DIR]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))

# The main window's bar and the board's controls on the 1024 x 768 page.
END = (990, 750)
BOARD = (75, 62)
SETTINGS = (225, 62)
CATALOGUE = (375, 62)
APPROVALS = (825, 62)
MESSAGE_HISTORY = (790, 750)
FIRST_PHONE = (167, 145)
REGISTER = (981, 711)
# 메뉴 선택 of the registration window, and the menu pad's first two tiles (the first item has
# option groups, the second none), the pad laid over the whole page.
MENU_PAD = (710, 177)
OPTION_ITEM = (87, 175)
PLAIN_ITEM = (231, 175)

# A step of the road: a press at (x, y), optionally keys typed after it, and whether it opens
# a window of its own (the next step waits for it).
def step(x, y, opens=True, keys=None):
    return {"at": (x, y), "opens": opens, "keys": keys}


# Each kind of working window: its road from the board, and the path of the request that is on
# its way in the waiting case (None: the window sends nothing by itself, idle only).
CASES = [
    {"name": "registration", "road": [step(*REGISTER)], "late": None},
    {"name": "registrationLookup",
     "road": [step(*REGISTER), step(266, 175, opens=False, keys="01099887766"), step(418, 175, opens=False)],
     "late": "/program/SearchMember1DetailPhone.php", "waitingOnly": True},
    {"name": "entryDetail", "road": [step(*FIRST_PHONE)], "late": "/Admin/WaittingLoad.php"},
    {"name": "editWindow", "road": [step(*FIRST_PHONE), step(639, 413)], "late": "/Admin/WaittingLoad.php"},
    {"name": "phrasePicker", "road": [step(*SETTINGS, opens=False), step(390, 699)],
     "late": "/program/commentloading.php"},
    {"name": "phraseEditor", "road": [step(*SETTINGS, opens=False), step(390, 699), step(272, 696)],
     "late": "/program/commentloading.php"},
    {"name": "approvalList", "road": [step(*APPROVALS)], "late": "/qrform/TokenAdminLoadingWait.php"},
    {"name": "messageHistory", "road": [step(*MESSAGE_HISTORY)], "late": "/vbPHP/smsload.php"},
    {"name": "categoryEditor", "road": [step(*CATALOGUE, opens=False), step(245, 603)],
     "late": "/Admin/categoryloading.php"},
    {"name": "optionEditor", "road": [step(*CATALOGUE, opens=False), step(67, 231, opens=False), step(359, 603)],
     "late": None},
    {"name": "orderWindow", "road": [step(*CATALOGUE, opens=False), step(481, 603)], "late": None},
    {"name": "menuPad", "road": [step(*REGISTER), step(*MENU_PAD)], "late": "/shop/menuloading3.php"},
    {"name": "optionDialog", "road": [step(*REGISTER), step(*MENU_PAD), step(*OPTION_ITEM)], "late": None},
    {"name": "plainItemDialog", "road": [step(*REGISTER), step(*MENU_PAD), step(*PLAIN_ITEM)], "late": None},
]

# How long the user lets a window be before the next press: idle, and with its request late.
SETTLE_S = 1.2
QUESTION_TITLE = "WaitDesk"


def now_ms():
    return time.monotonic_ns() / 1e6


def loadavg():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


class Desk:
    """Xvfb with openbox, the stand-in and the program."""

    def __init__(self, args, folder):
        self.args = args
        self.folder = folder
        self.display = ":%d" % args.display
        self.env = dict(os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=os.path.join(folder, "runtime"),
                        XDG_CONFIG_HOME=os.path.join(folder, "config"), QT_QPA_PLATFORM="xcb")
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        self.port = 18700 + args.display
        self.x = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.until(lambda: subprocess.call(["xdpyinfo", "-display", self.display], stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL) == 0, 10, "the X server did not start")
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.service = None
        self.program = None
        self.make_program_folder()

    def make_program_folder(self):
        build = self.args.build
        demo = os.path.join(self.folder, "program")
        os.makedirs(os.path.join(demo, "certs"))
        shutil.copy(os.path.join(build, "bin", "tnhall"), demo)
        for name in os.listdir(os.path.join(build, "bin")):
            if name.startswith("libtnhall_") and name.endswith(".so"):
                shutil.copy(os.path.join(build, "bin", name), demo)
        shutil.copy(os.path.join(build, "bin", "tnHallOrder.0.db"), demo)
        for name in ("skin", "sound"):
            shutil.copytree(os.path.join(SOURCE, name), os.path.join(demo, name))
        with open(os.path.join(demo, "Tnhall.cfg"), "w", newline="\r\n") as cfg:
            cfg.write("[Service]\nHost=127.0.0.1:%d\nCAFile=%s\n" % (self.port, os.path.join(demo, "certs", "ca.pem")))
        self.demo = demo

    @staticmethod
    def until(condition, seconds, failure):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.02)
        raise RuntimeError(failure)

    def start(self, late_path):
        faults = ["--slow", "%s:%d" % (late_path, self.args.late_ms)] if late_path else []
        self.service = subprocess.Popen(
            [os.path.join(self.args.build, "bin", "shop_service"), "--seed", os.path.join(SOURCE, "tools/shop_service/demo_seed"),
             "--certs", os.path.join(self.demo, "certs"), "--port", str(self.port)] + faults,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.until(lambda: os.path.exists(os.path.join(self.demo, "certs", "ca.pem")), 10, "the stand-in made no CA")
        time.sleep(0.3)
        self.program = subprocess.Popen(["./tnhall"], cwd=self.demo, env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop(self):
        for process in (self.program, self.service):
            if process and process.poll() is None:
                process.kill()
                process.wait()
        self.program = self.service = None

    def close(self):
        self.stop()
        for process in (self.wm, self.x):
            process.terminate()
            process.wait()

    def xdotool(self, *words):
        return subprocess.run(["xdotool"] + list(words), env=self.env, capture_output=True, text=True).stdout

    def windows(self, name=None):
        words = ["search", "--onlyvisible", "--pid", str(self.program.pid)]
        if name:
            words += ["--name", name]
        return [w for w in self.xdotool(*words).split() if w]

    def click(self, at):
        self.move(at)
        self.press()

    def move(self, at):
        self.xdotool("mousemove", str(at[0]), str(at[1]))

    def press(self):
        # Without --delay xdotool sleeps 100 ms after the click, inside the time taken.
        self.xdotool("click", "--delay", "0", "1")

    def grab(self, name):
        if self.args.grabs:
            subprocess.call(["import", "-display", self.display, "-window", "root",
                             os.path.join(self.args.grabs, name + ".png")])

    def sign_in(self, settle_s=2.0):
        """Signs in; the moment the main window showed (now_ms)."""
        # The login window, then the main window with the board.
        self.until(lambda: len(self.windows()) >= 1, 20, "no login window")
        time.sleep(1.0)
        self.click((528, 353))
        self.xdotool("type", "--delay", "20", "demo")
        self.click((528, 430))
        self.xdotool("type", "--delay", "20", "demo1234")
        self.click((510, 586))
        self.until(lambda: len(self.windows("벨모르")) >= 1, 120, "no main window")
        shown = now_ms()
        time.sleep(settle_s)
        return shown


def run_case(desk, case, waiting):
    """One round of one case: the question's and the end's times in ms (None: no question)."""
    desk.start(case["late"] if waiting else None)
    try:
        desk.sign_in()
        for i, s in enumerate(case["road"]):
            last = i + 1 == len(case["road"])
            before = len(desk.windows())
            desk.click(s["at"])
            if s["keys"]:
                desk.xdotool("type", "--delay", "20", s["keys"])
            if s["opens"]:
                # A press refused while the last one's request was still on its way comes to
                # nothing: the user presses again.
                try:
                    desk.until(lambda: len(desk.windows()) > before, 5, "")
                except RuntimeError:
                    desk.click(s["at"])
                    desk.until(lambda: len(desk.windows()) > before, 10, "%s: step %d opened nothing" % (case["name"], i))
            if last and waiting:
                # The request is on its way: the user gives up after a moment.
                time.sleep(0.6)
            elif last or not waiting:
                time.sleep(SETTLE_S)
            else:
                time.sleep(desk.args.late_ms / 1000 + SETTLE_S)
        desk.grab("%s-%s-window" % (case["name"], "waiting" if waiting else "idle"))
        # The question is a window of the program's that was not shown before the press.
        shown = set(desk.windows())
        desk.move(END)
        pressed = now_ms()
        desk.press()
        boxes = []
        deadline = time.monotonic() + 5
        while not boxes and time.monotonic() < deadline:
            boxes = [w for w in desk.windows("^%s$" % QUESTION_TITLE) if w not in shown]
        if not boxes:
            return None, None
        asked = now_ms() - pressed
        desk.grab("%s-%s-question" % (case["name"], "waiting" if waiting else "idle"))
        # Where the box is on the screen (xwininfo's absolute corner: xdotool's counts the
        # window manager's frame twice).
        geometry = {}
        info = subprocess.run(["xwininfo", "-id", boxes[0]], env=desk.env, capture_output=True, text=True).stdout
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            if value.strip().lstrip("-").isdigit():
                geometry[key] = int(value)
        left, top = geometry["Absolute upper-left X"], geometry["Absolute upper-left Y"]
        # 예 stands left of 아니요 at the box's bottom right.
        yes = (left + geometry["Width"] - 138, top + geometry["Height"] - 24)
        desk.move(yes)
        answered = now_ms()
        desk.press()
        while desk.program.poll() is None and now_ms() - answered < 5000:
            time.sleep(0.002)
        gone = now_ms() - answered if desk.program.poll() is not None else None
        if gone is None:
            desk.grab("%s-%s-not-gone" % (case["name"], "waiting" if waiting else "idle"))
            print("  the program stayed after 예 at %s (box %s)" % (yes, geometry), flush=True)
        return asked, gone
    finally:
        desk.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(SOURCE, "build"))
    parser.add_argument("--display", type=int, default=83)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--late-ms", type=int, default=3000)
    parser.add_argument("--limit-ms", type=float, default=500)
    parser.add_argument("--only", default="")
    parser.add_argument("--grabs", default="")
    args = parser.parse_args()
    if args.grabs:
        os.makedirs(args.grabs, exist_ok=True)
    only = set(filter(None, args.only.split(",")))
    cases = [c for c in CASES if not only or c["name"] in only]
    print("load average before: %s" % loadavg(), flush=True)
    figures = {}
    failed = False
    with tempfile.TemporaryDirectory(prefix="tnhall-end-") as folder:
        desk = Desk(args, folder)
        try:
            for round_ in range(args.rounds):
                for case in cases:
                    for waiting in (False, True):
                        if waiting and not case["late"]:
                            continue
                        if not waiting and case.get("waitingOnly"):
                            continue
                        kind = "%s %s" % (case["name"], "waiting" if waiting else "idle")
                        try:
                            asked, gone = run_case(desk, case, waiting)
                        except RuntimeError as error:
                            asked, gone = None, None
                            print("round %d %-28s %s" % (round_ + 1, kind, error), flush=True)
                        figures.setdefault(kind, []).append((asked, gone))
                        print("round %d %-28s question %s ms, gone %s ms" % (
                            round_ + 1, kind, "-" if asked is None else "%.0f" % asked,
                            "-" if gone is None else "%.0f" % gone), flush=True)
        finally:
            desk.close()
    print("load average after: %s" % loadavg())
    print("%-28s %22s %22s" % ("window", "question median/max", "gone median/max"))
    for kind, rounds in figures.items():
        asked = [a for a, _ in rounds if a is not None]
        gone = [g for _, g in rounds if g is not None]
        bad = len(asked) < len(rounds) or len(gone) < len(rounds) \
            or any(a >= args.limit_ms for a in asked) or any(g >= args.limit_ms for g in gone)
        failed = failed or bad
        show = lambda v: "%.0f / %.0f ms" % (statistics.median(v), max(v)) if v else "none"
        print("%-28s %22s %22s%s" % (kind, show(asked), show(gone), "  OVER" if bad else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
