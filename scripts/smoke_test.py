#!/usr/bin/python3
"""Starts the real game under a virtual X display and checks it as a player would see it.

usage: smoke_test.py PATH/TO/zentrova OUTPUT_FOLDER

The title window must appear after at most 3 s of the program's own processor time (and within
30 s on the clock, which a busy machine stretches); a screenshot of it goes to OUTPUT_FOLDER. Then, all read
from the pixels of the windows:
- the four credit clicks of the main button, each changing the dialogue box, bring up the menu;
- "對戰" opens the duel: both players hold their accelerators at once (W and Up) from the
  countdown on, and once the race runs both speed labels leave 0 (duel.png); its close box ends it;
- the fifth click opens the setup dialog: the bonus stage's code "4826" and Easy Mode close it and
  put the portrait up with the code's banner (banner.png);
- the next click brings up the bonus shooter beside the title: "1P" starts it (the hit points
  show), S held moves player 1's ship down, G fires (shooter.png); its close box closes it, and the
  title's main button then reads "Special" instead of "按此".
The title window is then closed as its close box would close it, and the program must end with
status 0, printing nothing but at most the one line that says sound is off.

Everything waits by polling what the screen shows, with generous limits, so a busy machine only
makes it slower.
"""
import os
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, protocol


class VirtualDisplay:
    def __init__(self):
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.name = ":" + number.decode().strip()

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)


class Game:
    def __init__(self, program, xdisplay, scratch):
        self.xdisplay = xdisplay
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        env.update(DISPLAY=xdisplay.name, HOME=scratch, XDG_RUNTIME_DIR=scratch)
        self.stderr = open(os.path.join(scratch, "stderr.txt"), "w+")
        self.proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.env = env

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        return result.stdout.strip()

    def find_window(self, title, within):
        deadline = time.monotonic() + within
        while time.monotonic() < deadline:
            found = self.xdotool("search", "--onlyvisible", "--name", "^%s$" % title)
            if found:
                return int(found.split()[0])
            if self.proc.poll() is not None:
                return None
            time.sleep(0.05)
        return None

    def window_origin(self, window):
        """Where the window's client area lies on the screen. Asked of the X server itself: under a
        window manager, which puts each window into a frame of its own, xdotool's geometry is off
        by the frame's title bar."""
        d = display.Display(self.xdisplay.name)
        try:
            target = d.create_resource_object("window", window)
            origin = d.screen().root.translate_coords(target, 0, 0)
            return origin.x, origin.y
        finally:
            d.close()

    def point(self, window, x_twips, y_twips):
        """Moves the pointer to a point of the window's client area given in twips (15 to a
        pixel). Without a window manager the window under the pointer has the keyboard."""
        x0, y0 = self.window_origin(window)
        x, y = x0 + x_twips // 15, y0 + y_twips // 15
        # A synchronous move to where the pointer already is waits for a motion that never comes.
        out = self.xdotool("getmouselocation", "--shell")
        here = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        if (here.get("X"), here.get("Y")) != (str(x), str(y)):
            self.xdotool("mousemove", "--sync", str(x), str(y))

    def click(self, window, x_twips, y_twips):
        """Clicks a point of the window's client area given in twips (15 to a pixel)."""
        self.point(window, x_twips, y_twips)
        self.xdotool("click", "1")
        time.sleep(0.15)

    def hold_keys(self, *keys):
        self.xdotool("keydown", *keys)

    def release_keys(self, *keys):
        self.xdotool("keyup", *keys)

    def pixels(self, window, x_twips, y_twips, w_twips, h_twips):
        """The raw pixels of a rectangle of the window's client area given in twips."""
        d = display.Display(self.xdisplay.name)
        try:
            target = d.create_resource_object("window", window)
            image = target.get_image(x_twips // 15, y_twips // 15, w_twips // 15, h_twips // 15,
                                     X.ZPixmap, 0xFFFFFFFF)
            return image.data
        finally:
            d.close()

    def shows(self, title):
        """Whether a window of that name is on show now."""
        return bool(self.xdotool("search", "--onlyvisible", "--name", "^%s$" % title))

    def window_gone(self, title, within):
        deadline = time.monotonic() + within
        while time.monotonic() < deadline:
            if not self.xdotool("search", "--onlyvisible", "--name", "^%s$" % title):
                return True
            time.sleep(0.05)
        return False

    def screenshot(self, path):
        subprocess.run(["/usr/bin/import", "-window", "root", path], env=self.env, check=True)

    def close_window(self, window):
        """Sends WM_DELETE_WINDOW, as the close box does."""
        d = display.Display(self.xdisplay.name)
        target = d.create_resource_object("window", window)
        protocols = d.intern_atom("WM_PROTOCOLS")
        delete = d.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=target, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        target.send_event(event, event_mask=X.NoEventMask)
        # A round trip, so the server has taken the message before this connection closes.
        d.sync()
        d.close()

    def cpu_seconds(self):
        """The processor time the program has used so far, all its threads together."""
        with open("/proc/%d/stat" % self.proc.pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        # utime and stime, the 14th and 15th fields, counted from the state (the 3rd).
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def stderr_lines(self):
        self.stderr.flush()
        self.stderr.seek(0)
        return [line.rstrip("\n") for line in self.stderr if line.strip()]


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def wait_until(condition, within, what):
    deadline = time.monotonic() + within
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    raise AssertionError("timed out after %.0f s waiting for %s" % (within, what))


def settled_crop(game, window, rect, what, within=10.0):
    """The pixels of a rectangle once it is drawn and stays the same for a moment: not one flat
    colour, and equal in two reads 0.2 s apart."""
    found = []

    def settled():
        first = game.pixels(window, *rect)
        time.sleep(0.2)
        second = game.pixels(window, *rect)
        if first == second and len(set(first[i:i + 3] for i in range(0, len(first), 4))) > 1:
            found.append(second)
            return True
        return False

    wait_until(settled, within, what + " to be drawn")
    return found[0]


def check_quiet(game):
    """The program printed nothing but at most the one line that says sound is off: no device is
    no fault here, a sound player that failed to load is. Returns what it printed."""
    lines = game.stderr_lines()
    noise = [line for line in lines
             if not line.startswith("zentrova: sound is off") or "cannot load" in line]
    check(not noise and len(lines) <= 1, "unexpected output on stderr: %r" % lines)
    return lines


def centre(rect):
    left, top, width, height = rect
    return left + width // 2, top + height // 2


# Places, in twips: (left, top, width, height) within the client area of each window.
# The title screen.
MAIN_BUTTON = (1440, 3120, 975, 375)
DUEL_BUTTON = (3000, 3120, 975, 375)
DIALOGUE_BOX = (840, 3720, 6855, 1095)
PORTRAIT = (1560, 840, 1560, 2010)  # where the first speaker's portrait appears
# The setup dialog.
CODE_BOX = (1920, 1440, 1695, 375)
EASY_MODE = (360, 2280, 1095, 375)
# The duel: the parts of the speed labels that show between the two views, and the race time.
DUEL_TITLE = "2 P Battle Mode"
PLAYER_ONE_SPEED = (3870, 480, 900, 495)
PLAYER_TWO_SPEED = (3870, 3480, 900, 495)
RACE_TIME = (3960, 2160, 735, 495)
LEFT_ROAD = (1900, 4200)
# The shooter.
SHOOTER_TITLE = "天穹征途射擊版-By Tarkel"
ONE_PLAYER = (4320, 240, 495, 375)
PLAYER_HP = (2640, 240, 1575, 375)
PLAYER_ONE_SHIP = (0, 1440, 1215, 1110)  # where player 1's ship starts


def race_the_duel(game, title, out_dir):
    """Both players hold their accelerators from the countdown on; once the race time runs, both
    speeds must leave 0. Only the keyboard's repeats of both held keys can raise them: the start
    puts both speeds back to 0."""
    game.click(title, *centre(DUEL_BUTTON))
    duel = game.find_window(DUEL_TITLE, within=10.0)
    check(duel is not None, "對戰 opened no duel window")
    zero_one = settled_crop(game, duel, PLAYER_ONE_SPEED, "player 1's speed")
    zero_two = settled_crop(game, duel, PLAYER_TWO_SPEED, "player 2's speed")
    time_zero = settled_crop(game, duel, RACE_TIME, "the race time")
    game.point(duel, *LEFT_ROAD)
    game.hold_keys("w", "Up")
    try:
        before_start = game.pixels(duel, *RACE_TIME) == time_zero
        wait_until(lambda: game.pixels(duel, *RACE_TIME) != time_zero, 20.0, "the duel's race to start")
        risen = set()

        def both_risen():
            if game.pixels(duel, *PLAYER_ONE_SPEED) != zero_one:
                risen.add("1P")
            if game.pixels(duel, *PLAYER_TWO_SPEED) != zero_two:
                risen.add("2P")
            return len(risen) == 2

        try:
            wait_until(both_risen, 10.0, "both speeds to rise with W and Up held")
        except AssertionError as failure:
            raise AssertionError("%s; risen: %s" % (failure, sorted(risen) or "none")) from None
        game.screenshot(os.path.join(out_dir, "duel.png"))
    finally:
        game.release_keys("w", "Up")
    # Held from before the start, only the repeats of both keys can have raised the speeds; held
    # only once the race ran, a single key-down would have done it.
    print("duel: W and Up held together %s raised both speeds"
          % ("from the countdown on" if before_start else "(only after the start: a weaker check)"))
    game.close_window(duel)
    check(game.window_gone(DUEL_TITLE, within=10.0), "the duel stayed open after its close box")


def play_the_shooter(game, title, out_dir):
    """The click after the bonus banner brings up the shooter; "1P", S held and G; its close box."""
    main_before = settled_crop(game, title, MAIN_BUTTON, "the main button")
    game.click(title, *centre(MAIN_BUTTON))
    shooter = game.find_window(SHOOTER_TITLE, within=10.0)
    check(shooter is not None, "the click after the bonus banner brought up no shooter")
    check(game.find_window("Zentrova", within=1.0) == title, "the title went away with the shooter")
    hp_before = settled_crop(game, shooter, PLAYER_HP, "the hit points box")
    ship_at_start = settled_crop(game, shooter, PLAYER_ONE_SHIP, "player 1's ship")
    game.click(shooter, *centre(ONE_PLAYER))
    wait_until(lambda: game.pixels(shooter, *PLAYER_HP) != hp_before, 10.0, "the hit points after 1P")
    game.hold_keys("s")
    try:
        wait_until(lambda: game.pixels(shooter, *PLAYER_ONE_SHIP) != ship_at_start, 10.0,
                   "player 1's ship to move with S held")
        game.xdotool("key", "g")
        game.screenshot(os.path.join(out_dir, "shooter.png"))
    finally:
        game.release_keys("s")
    check(game.proc.poll() is None, "the program ended in the shooter")
    print("shooter: 1P started the game, S moved the ship")
    game.close_window(shooter)
    check(game.window_gone(SHOOTER_TITLE, within=10.0), "the shooter stayed open after its close box")
    check(game.find_window("Zentrova", within=1.0) == title, "the title closed with the shooter")
    wait_until(lambda: game.pixels(title, *MAIN_BUTTON) != main_before, 10.0,
               'the main button to read "Special"')


def main():
    program, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    xdisplay = VirtualDisplay()
    scratch = tempfile.mkdtemp(prefix="zentrova-smoke-")
    os.chmod(scratch, 0o700)
    game = Game(program, xdisplay, scratch)
    try:
        started = time.monotonic()
        title = game.find_window("Zentrova", within=30.0)
        check(title is not None, "no visible window named Zentrova within 30 s")
        cpu = game.cpu_seconds()
        print("title window after %.2f s, %.2f s of processor time" % (time.monotonic() - started, cpu))
        check(cpu <= 3.0, "the title window took %.2f s of processor time to come up" % cpu)
        portrait_before = settled_crop(game, title, PORTRAIT, "the title artwork")
        game.screenshot(os.path.join(out_dir, "title.png"))

        # Four clicks of credits, each a new line in the dialogue box; the fourth brings the menu.
        for clicks in range(1, 5):
            before = settled_crop(game, title, DIALOGUE_BOX, "the dialogue box")
            game.click(title, *centre(MAIN_BUTTON))
            wait_until(lambda: game.pixels(title, *DIALOGUE_BOX) != before, 10.0,
                       "the dialogue box to change at click %d" % clicks)
            check(not game.shows("Set up"),
                  "the setup dialog opened at click %d, before the fifth" % clicks)

        race_the_duel(game, title, out_dir)

        # The fifth click: the setup dialog. The bonus stage's code, then Easy Mode.
        game.click(title, *centre(MAIN_BUTTON))
        setup = game.find_window("Set up", within=10.0)
        check(setup is not None, "no setup dialog at the fifth click of the main button")
        game.click(setup, *centre(CODE_BOX))
        game.xdotool("type", "--delay", "30", "4826")
        game.screenshot(os.path.join(out_dir, "setup.png"))
        game.click(setup, *centre(EASY_MODE))
        check(game.window_gone("Set up", within=10.0), "the setup dialog stayed open after Easy Mode")
        check(game.proc.poll() is None, "the program ended after Easy Mode")
        wait_until(lambda: game.pixels(title, *PORTRAIT) != portrait_before, 10.0,
                   "the portrait to come up with the code's banner")
        game.screenshot(os.path.join(out_dir, "banner.png"))
        print("setup done with the bonus stage's code")

        play_the_shooter(game, title, out_dir)

        game.close_window(title)
        status = game.proc.wait(timeout=10)
        check(status == 0, "the program ended with status %d" % status)
        lines = check_quiet(game)
        print("ok after %.1f s: window found, closed, status 0, stderr %r" % (time.monotonic() - started, lines))
    except AssertionError:
        # What the program said, a sanitizer's report for one, tells why.
        if game.proc.poll() is None:
            game.proc.kill()
            game.proc.wait()
        sys.stderr.write("".join(line + "\n" for line in game.stderr_lines()))
        raise
    finally:
        if game.proc.poll() is None:
            game.proc.kill()
        xdisplay.close()


if __name__ == "__main__":
    main()
