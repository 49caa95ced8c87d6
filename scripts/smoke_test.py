#!/usr/bin/python3
"""Starts the real game under a virtual X display and checks it as a player would see it.

usage: smoke_test.py PATH/TO/zentrova OUTPUT_FOLDER

The title window must appear within 3 s; a screenshot of it goes to OUTPUT_FOLDER. Then the
player's way in: the main button is clicked until the setup dialog opens, Easy Mode is chosen, and
the first story line must appear on the title screen with its portrait (story.png). The title
window is then closed as its close box would close it, and the program must end with status 0,
printing nothing but at most the one line that says sound is off.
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
        out = self.xdotool("getwindowgeometry", "--shell", str(window))
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def click(self, window, x_twips, y_twips):
        """Clicks a point of the window's client area given in twips (15 to a pixel)."""
        x0, y0 = self.window_origin(window)
        x, y = x0 + x_twips // 15, y0 + y_twips // 15
        # A synchronous move to where the pointer already is waits for a motion that never comes.
        out = self.xdotool("getmouselocation", "--shell")
        here = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        if (here.get("X"), here.get("Y")) != (str(x), str(y)):
            self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", "1")
        time.sleep(0.15)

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

    def stderr_lines(self):
        self.stderr.flush()
        self.stderr.seek(0)
        return [line.rstrip("\n") for line in self.stderr if line.strip()]


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def main():
    program, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    xdisplay = VirtualDisplay()
    scratch = tempfile.mkdtemp(prefix="zentrova-smoke-")
    os.chmod(scratch, 0o700)
    game = Game(program, xdisplay, scratch)
    try:
        started = time.monotonic()
        title = game.find_window("Zentrova", within=3.0)
        check(title is not None, "no visible window named Zentrova within 3 s")
        print("title window after %.2f s" % (time.monotonic() - started))
        time.sleep(0.3)
        game.screenshot(os.path.join(out_dir, "title.png"))

        # Where the portrait of the first speaker appears, and the main button's centre (twips,
        # within the title screen's face, which lies at the window's top left).
        portrait = (1560, 840, 1560, 2010)
        before = game.pixels(title, *portrait)
        main_button = (1440 + 975 // 2, 3120 + 375 // 2)

        # Four clicks of credits, then the setup dialog.
        setup = None
        for clicks in range(1, 7):
            game.click(title, *main_button)
            setup = game.find_window("Set up", within=0.5)
            if setup is not None:
                break
        check(setup is not None, "no setup dialog after %d clicks of the main button" % clicks)
        check(clicks == 5, "the setup dialog opened at click %d, not the fifth" % clicks)
        print("setup dialog after %d clicks" % clicks)
        time.sleep(0.2)
        game.screenshot(os.path.join(out_dir, "setup.png"))

        # Easy Mode: the dialog closes and the story begins.
        game.click(setup, 360 + 1095 // 2, 2280 + 375 // 2)
        check(game.window_gone("Set up", within=2.0), "the setup dialog stayed open after Easy Mode")
        check(game.proc.poll() is None, "the program ended after Easy Mode")
        time.sleep(0.3)
        game.screenshot(os.path.join(out_dir, "story.png"))
        check(game.pixels(title, *portrait) != before, "no portrait came up with the first story line")
        print("story started")

        game.close_window(title)
        status = game.proc.wait(timeout=10)
        check(status == 0, "the program ended with status %d" % status)
        lines = game.stderr_lines()
        # No device is no fault here; a sound player that failed to load is.
        noise = [line for line in lines
                 if not line.startswith("zentrova: sound is off") or "cannot load" in line]
        check(not noise and len(lines) <= 1, "unexpected output on stderr: %r" % lines)
        print("ok: window found, closed, status 0, stderr %r" % lines)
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
