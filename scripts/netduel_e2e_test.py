#!/usr/bin/python3
"""Two real games play a network duel on 127.0.0.1, each on a virtual X display of its own.

usage: netduel_e2e_test.py PATH/TO/zentrova OUTPUT_FOLDER

Both players open the menu with four clicks of the title's main button, click "網上對戰" and
"連線"; one hosts, the other joins 127.0.0.1, on a free port given to both through
ZENTROVA_DUEL_PORT. Checked as the players see it, on the pixels of the two screens:
- both screens show the same two name lines;
- the countdown runs, the host accelerates once and steers, the guest keeps its start speed, and
  both screens show a result: "You Win !" on the host's, "You loss!" on the guest's;
- each chat line (markup characters included) appears on the other screen exactly as on the
  sender's;
- the host leaves with "離開遊戲": both race screens close, both titles stay, and both programs
  end with status 0 when their title windows are closed, printing nothing but the sound-off line.
Screenshots of both displays go to OUTPUT_FOLDER at each stage.
"""
import os
import socket
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from smoke_test import VirtualDisplay, Game, centre, check  # noqa: E402

RACE_TITLE = "網絡大賽車"
RACE_SIZE = (617, 350)
DIALOG_SIZE = (312, 213)

# Places on the race screen, in twips: (left, top, width, height).
PLAYER_ONE_LINE = (4080, 1920, 2295, 255)
PLAYER_TWO_LINE = (6600, 1920, 2415, 255)
OWN_CHAT = (4080, 2280, 5175, 375)
OTHER_CHAT = (4080, 2760, 5175, 375)
RESULT = (960, 360, 1815, 1575)
STATUS_LINE = (6000, 1320, 3135, 255)
RACE_TIME = (6120, 480, 855, 375)  # the race time in ticks, in its small panel


CHAT_BOX = (4080, 3240, 3495, 375)
TALK = (7560, 3240, 735, 375)
LEAVE = (8280, 3240, 855, 375)
CONNECT = (720, 3480, 2415, 1575)
ROAD = (1200, 600)  # a point on the road, clear of the cars and the buttons

# Places on the connection dialog.
NAME_BOX = (1080, 480, 1575, 375)
ADDRESS_BOX = (2400, 2640, 1935, 375)
OK = (3120, 0, 1095, 375)
GUEST_OPTION_MARK = (120 + 120 + 120, 960 + 840 + 127)  # the round mark of "加入其他遊戲"

# Places on the title screen.
MAIN_BUTTON = (1440 + 975 // 2, 3120 + 375 // 2)
NET_DUEL_BUTTON = (4440 + 1095 // 2, 3120 + 375 // 2)

def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Player:
    def __init__(self, name, program, scratch_root):
        self.name = name
        self.display = VirtualDisplay()
        scratch = tempfile.mkdtemp(prefix="zentrova-%s-" % name, dir=scratch_root)
        os.chmod(scratch, 0o700)
        self.game = Game(program, self.display, scratch)
        self.title = None
        self.race = None

    def windows(self, title):
        found = self.game.xdotool("search", "--onlyvisible", "--name", "^%s$" % title)
        return [int(w) for w in found.split()]

    def window_of_size(self, title, size, within):
        deadline = time.monotonic() + within
        while time.monotonic() < deadline:
            for window in self.windows(title):
                out = self.game.xdotool("getwindowgeometry", "--shell", str(window))
                values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
                if (int(values["WIDTH"]), int(values["HEIGHT"])) == size:
                    return window
            time.sleep(0.05)
        return None

    def open_race_screen(self):
        self.title = self.game.find_window("Zentrova", within=30.0)
        check(self.title is not None, "%s: no title window" % self.name)
        time.sleep(0.3)
        for _ in range(4):
            self.game.click(self.title, *MAIN_BUTTON)
        self.game.click(self.title, *NET_DUEL_BUTTON)
        self.race = self.window_of_size(RACE_TITLE, RACE_SIZE, within=10.0)
        check(self.race is not None, "%s: 網上對戰 opened no race screen" % self.name)

    def open_dialog(self):
        self.game.click(self.race, *centre(CONNECT))
        dialog = self.window_of_size(RACE_TITLE, DIALOG_SIZE, within=10.0)
        check(dialog is not None, "%s: 連線 opened no connection dialog" % self.name)
        return dialog

    def type_into(self, window, box, text, replace=False):
        self.game.click(window, *centre(box))
        if replace:
            self.game.xdotool("key", "ctrl+a")
        self.game.xdotool("type", "--delay", "30", text)

    def key(self, name):
        self.game.xdotool("key", name)

    def crop(self, rect):
        return self.game.pixels(self.race, *rect)

    def screenshot(self, folder, stage):
        self.game.screenshot(os.path.join(folder, "%s-%s.png" % (stage, self.name)))


def has_ink(pixels):
    """Whether a crop of a dark background holds some white text: a few pixels whose three
    channels are all bright (4 bytes a pixel, BGRX)."""
    count = 0
    for i in range(0, len(pixels), 4):
        if min(pixels[i:i + 3]) >= 200:
            count += 1
            if count >= 5:
                return True
    return False


def widest_gap(pixels, rect):
    """The widest run of columns without red ink between the first and the last inked column of
    the lower half of a crop of the given twips rectangle, in pixels."""
    width, height = rect[2] // 15, rect[3] // 15
    inked = [False] * width
    for y in range(height // 2, height):
        row = pixels[y * width * 4:(y + 1) * width * 4]
        for x in range(width):
            blue, green, red = row[x * 4], row[x * 4 + 1], row[x * 4 + 2]
            if red >= 180 and green < 100 and blue < 100:
                inked[x] = True
    columns = [x for x in range(width) if inked[x]]
    if not columns:
        return 0
    widest = run = 0
    for x in range(columns[0], columns[-1] + 1):
        run = 0 if inked[x] else run + 1
        widest = max(widest, run)
    return widest


def wait_until(condition, within, what):
    deadline = time.monotonic() + within
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def dominant_share(pixels):
    """The share of the crop's pixels that have its most frequent colour."""
    counts = {}
    for i in range(0, len(pixels), 4):
        key = pixels[i:i + 3]
        counts[key] = counts.get(key, 0) + 1
    return max(counts.values()) / (len(pixels) // 4)


def main():
    program, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    os.environ["ZENTROVA_DUEL_PORT"] = str(free_port())
    scratch_root = tempfile.mkdtemp(prefix="zentrova-duel-")
    players = []
    try:
        host = Player("host", program, scratch_root)
        players.append(host)
        guest = Player("guest", program, scratch_root)
        players.append(guest)
        started = time.monotonic()
        for player in players:
            player.open_race_screen()

        empty_names = [host.crop(PLAYER_ONE_LINE), host.crop(PLAYER_TWO_LINE)]
        check(not any(has_ink(c) for c in empty_names), "name lines not empty before pairing")
        for player in players:
            player.screenshot(out_dir, "1-opened")

        # The host: its name and OK; it listens.
        dialog = host.open_dialog()
        host.screenshot(out_dir, "2-dialog")
        host.type_into(dialog, NAME_BOX, "Amy")
        host.game.click(dialog, *centre(OK))
        # The guest: join, its name, the host's address, OK.
        dialog = guest.open_dialog()
        guest.game.click(dialog, *GUEST_OPTION_MARK)
        guest.type_into(dialog, NAME_BOX, "Bo")
        guest.type_into(dialog, ADDRESS_BOX, "127.0.0.1", replace=True)
        guest.screenshot(out_dir, "2-dialog")
        guest.game.click(dialog, *centre(OK))
        paired_at = time.monotonic()

        def names_agree():
            lines = [(p.crop(PLAYER_ONE_LINE), p.crop(PLAYER_TWO_LINE)) for p in players]
            return all(has_ink(c) for pair in lines for c in pair) and lines[0] == lines[1]

        wait_until(names_agree, 10.0, "both name lines on both screens")
        check(host.crop(STATUS_LINE) == guest.crop(STATUS_LINE) and has_ink(host.crop(STATUS_LINE)),
              "the status lines differ")
        print("paired after %.1f s; both screens show the same two name lines" % (time.monotonic() - started))
        for player in players:
            player.screenshot(out_dir, "3-paired")

        # The race: each player clicks the road to give it the keys. Once the race time runs (the
        # countdown's start sets both speeds to 300), the host accelerates once and steers a
        # little, the guest steers once.
        for player in players:
            player.game.click(player.race, *ROAD)
        time_at_start = {p.name: p.crop(RACE_TIME) for p in players}
        wait_until(lambda: all(p.crop(RACE_TIME) != time_at_start[p.name] for p in players), 15.0,
                   "the race to start on both screens")
        race_started_at = time.monotonic()
        print("the race started %.1f s after the pairing" % (race_started_at - paired_at))
        host.key("w")
        host.key("d")
        host.key("a")
        guest.key("d")
        time.sleep(3.0)
        for player in players:
            player.screenshot(out_dir, "4-racing")

        def result_shown(player):
            # The result label is opaque: its background fills most of its box.
            return dominant_share(player.crop(RESULT)) > 0.6

        wait_until(lambda: all(result_shown(p) for p in players), 90.0, "a result on both screens")
        time.sleep(0.5)
        results = {p.name: p.crop(RESULT) for p in players}
        check(results["host"] != results["guest"], "both screens show the same result")
        # The label wraps its text: "You" over "Win !" on the winner's screen, "You" over "loss!" on
        # the loser's. Only the winner's second line has a blank between its letters.
        gaps = {name: widest_gap(crop, RESULT) for name, crop in results.items()}
        check(gaps["host"] >= 12 and gaps["guest"] < 12,
              "the host's result is not \"You Win !\" over the guest's \"You loss!\": gaps %r" % gaps)
        print("result on both screens after %.1f s of racing; the second lines' widest gaps are %d and %d pixels"
              % (time.monotonic() - race_started_at, gaps["host"], gaps["guest"]))
        for player in players:
            player.screenshot(out_dir, "5-result")

        # A chat line each way, with markup characters that must show as typed. The talk button
        # works outside a race: before the start and after the result.
        host.type_into(host.race, CHAT_BOX, "hi <b>Bo</b> & co")
        host.game.click(host.race, *centre(TALK))
        guest.type_into(guest.race, CHAT_BOX, "<i>ready</i> 1 2 3")
        guest.game.click(guest.race, *centre(TALK))

        def chat_arrived():
            return (has_ink(host.crop(OWN_CHAT)) and host.crop(OWN_CHAT) == guest.crop(OTHER_CHAT)
                    and has_ink(guest.crop(OWN_CHAT)) and guest.crop(OWN_CHAT) == host.crop(OTHER_CHAT))

        wait_until(chat_arrived, 5.0, "each chat line on the other screen")
        check(host.crop(OWN_CHAT) != guest.crop(OWN_CHAT), "the two chat lines look the same")
        print("chat went both ways")
        for player in players:
            player.screenshot(out_dir, "6-chat")

        # The host leaves: both race screens close, both titles stay.
        host.game.click(host.race, *centre(LEAVE))
        wait_until(lambda: not host.windows(RACE_TITLE) and not guest.windows(RACE_TITLE), 5.0,
                   "both race screens to close")
        for player in players:
            check(player.windows("Zentrova") == [player.title], "%s: the title is gone" % player.name)
            player.screenshot(out_dir, "7-left")
        print("the host left; both race screens closed")

        for player in players:
            player.game.close_window(player.title)
        for player in players:
            status = player.game.proc.wait(timeout=10)
            check(status == 0, "%s ended with status %d" % (player.name, status))
            lines = player.game.stderr_lines()
            noise = [line for line in lines if not line.startswith("zentrova: sound is off")]
            check(not noise, "%s printed %r" % (player.name, lines))
        print("ok: both programs ended with status 0")
    except Exception:
        for player in players:
            if player.game.proc.poll() is None:
                player.screenshot(out_dir, "failed")
        raise
    finally:
        for player in players:
            if player.game.proc.poll() is None:
                player.game.proc.kill()
            player.display.close()


if __name__ == "__main__":
    main()
