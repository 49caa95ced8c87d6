#!/usr/bin/python3
"""Starts the real game under a window manager (openbox on a virtual X display) and checks that
every screen belongs to the screen that opened it, as a window manager understands it.

usage: wm_smoke_test.py PATH/TO/zentrova OUTPUT_FOLDER

- "說明" opens the help screen, owned by the title (WM_TRANSIENT_FOR). Neither window offers to be
  maximised, and asking the window manager to maximise them leaves their size alone. The window
  manager is then asked to minimise the help screen: the title must not stay on show behind it,
  blocked by a modal screen that is nowhere to be seen. Activating the title, as Alt+Tab or a task
  bar would, brings both back with the help screen in front; its close box closes it, and the
  title takes clicks again.
- "對戰" opens the duel, owned by the title; its close box closes it.
- "網上對戰" opens the network race, owned by the title, and its "連線" the connection dialog,
  owned by the race screen. The dialog is the one screen with minimise and maximise buttons, and
  it can be maximised. "結束" and "離開遊戲" go back to the title.
- The setup dialog, owned by the title; Easy Mode; the story's lines up to the first stage, a
  window without a title bar owned by the title. Shift there ends the program with status 0.

Screenshots go to OUTPUT_FOLDER. Everything waits by polling with generous limits.
"""
import os
import subprocess
import sys
import tempfile
import time

from Xlib import X, Xatom, display, protocol

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from smoke_test import VirtualDisplay, Game, centre, check, check_quiet, wait_until  # noqa: E402
from netduel_e2e_test import CONNECT, DIALOG_SIZE, LEAVE, RACE_SIZE, RACE_TITLE  # noqa: E402

# The standard hints of ICCCM and of Motif, as a window manager reads them.
ICONIC_STATE = 3
MWM_FUNC_MINIMIZE = 1 << 3
MWM_FUNC_MAXIMIZE = 1 << 4
MWM_DECOR_TITLE = 1 << 3
MWM_DECOR_MINIMIZE = 1 << 5
MWM_DECOR_MAXIMIZE = 1 << 6
NET_WM_STATE_ADD = 1

# Places, in twips: (left, top, width, height) within the client area of each window.
MAIN_BUTTON = (1440, 3120, 975, 375)
DUEL_BUTTON = (3000, 3120, 975, 375)
NET_DUEL_BUTTON = (4440, 3120, 1095, 375)
HELP_BUTTON = (6000, 3120, 975, 375)
DIALOGUE_BOX = (840, 3720, 6855, 1095)
EASY_MODE = (360, 2280, 1095, 375)
DIALOG_EXIT = (3120, 480, 1095, 375)  # the connection dialog's "結束"


class WindowManager:
    def __init__(self, xdisplay, scratch):
        env = dict(os.environ, DISPLAY=xdisplay.name, HOME=scratch, XDG_RUNTIME_DIR=scratch)
        env.pop("QT_QPA_PLATFORM", None)
        self.proc = subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.x = X11(xdisplay)
        wait_until(self.x.window_manager_running, 30.0, "openbox to take the display")

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


class X11:
    """What the X server and the window manager say of the game's windows."""

    def __init__(self, xdisplay):
        self.d = display.Display(xdisplay.name)
        self.root = self.d.screen().root

    def atom(self, name):
        return self.d.intern_atom(name)

    def window(self, wid):
        return self.d.create_resource_object("window", wid)

    def prop(self, wid, name, kind=X.AnyPropertyType):
        reply = self.window(wid).get_full_property(self.atom(name), kind)
        return list(reply.value) if reply is not None else None

    def window_manager_running(self):
        return self.prop(self.root.id, "_NET_SUPPORTING_WM_CHECK") is not None

    def owner(self, wid):
        value = self.prop(wid, "WM_TRANSIENT_FOR", Xatom.WINDOW)
        return value[0] if value else None

    def iconic(self, wid):
        value = self.prop(wid, "WM_STATE")
        return bool(value) and value[0] == ICONIC_STATE

    def viewable(self, wid):
        return self.window(wid).get_attributes().map_state == X.IsViewable

    def allowed_actions(self, wid):
        return {self.d.get_atom_name(a) for a in (self.prop(wid, "_NET_WM_ALLOWED_ACTIONS") or [])}

    def motif_hints(self, wid):
        """(functions, decorations) of _MOTIF_WM_HINTS; None for each that the window leaves to
        the window manager."""
        value = self.prop(wid, "_MOTIF_WM_HINTS")
        if not value:
            return None, None
        flags, functions, decorations = value[0], value[1], value[2]
        return (functions if flags & 1 else None), (decorations if flags & 2 else None)

    def size(self, wid):
        geometry = self.window(wid).get_geometry()
        return geometry.width, geometry.height

    def stacking(self):
        """The managed windows, bottom to top."""
        return self.prop(self.root.id, "_NET_CLIENT_LIST_STACKING") or []

    def _message(self, wid, name, data):
        event = protocol.event.ClientMessage(window=self.window(wid), client_type=self.atom(name),
                                             data=(32, (data + [0] * 5)[:5]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.d.sync()

    def minimise(self, wid):
        """As a minimise button does: the ICCCM request to iconify."""
        self._message(wid, "WM_CHANGE_STATE", [ICONIC_STATE])

    def ask_maximise(self, wid):
        self._message(wid, "_NET_WM_STATE", [NET_WM_STATE_ADD, self.atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                             self.atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 1])

    def activate(self, wid):
        """As Alt+Tab or a task bar does: source 2, a pager."""
        self._message(wid, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime, 0])


def find_sized(game, title, size, within):
    deadline = time.monotonic() + within
    while time.monotonic() < deadline:
        found = game.xdotool("search", "--onlyvisible", "--name", "^%s$" % title)
        for wid in (int(w) for w in found.split()):
            out = game.xdotool("getwindowgeometry", "--shell", str(wid))
            values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
            if (int(values["WIDTH"]), int(values["HEIGHT"])) == size:
                return wid
        time.sleep(0.05)
    return None


def opened(game, title, within=10.0, size=None):
    wid = find_sized(game, title, size, within) if size else game.find_window(title, within)
    check(wid is not None, "no window %r came up" % title)
    return wid


def check_owner(x, wid, owner, what):
    # The window manager reads the owner when it maps the window; it is there before that.
    check(x.owner(wid) == owner, "%s is not owned by its opener: WM_TRANSIENT_FOR %r, opener %#x"
          % (what, x.owner(wid), owner))


def check_no_min_max_buttons(x, wid, what):
    functions, decorations = x.motif_hints(wid)
    check(functions is not None and not functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE),
          "%s offers to minimise or maximise: Motif functions %r" % (what, functions))
    check(decorations is not None and not decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE),
          "%s asks for minimise or maximise buttons: Motif decorations %r" % (what, decorations))


def check_cannot_be_maximised(x, wid, what):
    wait_until(lambda: x.allowed_actions(wid), 10.0, "the window manager to manage %s" % what)
    actions = x.allowed_actions(wid)
    check(not actions & {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"},
          "%s of a fixed size can be maximised: %s" % (what, sorted(actions)))
    before = x.size(wid)
    x.ask_maximise(wid)
    time.sleep(0.3)  # a refusal has nothing to wait for; a maximised window would have grown
    check(x.size(wid) == before, "%s grew from %r to %r when asked to maximise" % (what, before, x.size(wid)))


def minimise_help_then_restore(game, x, title, out_dir):
    game.click(title, *centre(HELP_BUTTON))
    help_screen = opened(game, "Help")
    check_owner(x, help_screen, title, "the help screen")
    for wid, what in ((title, "the title"), (help_screen, "the help screen")):
        check_no_min_max_buttons(x, wid, what)
        check_cannot_be_maximised(x, wid, what)
    game.screenshot(os.path.join(out_dir, "help.png"))

    x.minimise(help_screen)
    wait_until(lambda: x.iconic(help_screen), 10.0, "the help screen to be minimised")
    # Taken along with it, the title must not stay behind, on show and deaf to every click.
    try:
        wait_until(lambda: not x.viewable(title), 10.0, "the title to go with the minimised help screen")
    except AssertionError:
        game.screenshot(os.path.join(out_dir, "help-minimised.png"))
        raise AssertionError("the help screen was minimised and the title stayed on show, blocked "
                             "by it (see help-minimised.png)") from None
    print("minimising the help screen took the title along")

    x.activate(title)
    wait_until(lambda: x.viewable(title) and x.viewable(help_screen), 10.0,
               "the title and the help screen to come back")
    stack = x.stacking()
    check(help_screen in stack and title in stack and stack.index(help_screen) > stack.index(title),
          "the help screen came back behind the title")
    game.screenshot(os.path.join(out_dir, "help-restored.png"))
    game.close_window(help_screen)
    check(game.window_gone("Help", within=10.0), "the help screen stayed open after its close box")
    print("activating the title brought both back, the help screen in front")


def duel(game, x, title):
    game.click(title, *centre(DUEL_BUTTON))
    duel_screen = opened(game, "2 P Battle Mode")
    check_owner(x, duel_screen, title, "the duel")
    check_no_min_max_buttons(x, duel_screen, "the duel")
    game.close_window(duel_screen)
    check(game.window_gone("2 P Battle Mode", within=10.0), "the duel stayed open after its close box")


def network_duel(game, x, title, out_dir):
    game.click(title, *centre(NET_DUEL_BUTTON))
    race = opened(game, RACE_TITLE, size=RACE_SIZE)
    check_owner(x, race, title, "the network race")
    check_no_min_max_buttons(x, race, "the network race")
    game.click(race, *centre(CONNECT))
    dialog = opened(game, RACE_TITLE, size=DIALOG_SIZE)
    check_owner(x, dialog, race, "the connection dialog")
    functions, decorations = x.motif_hints(dialog)
    check(functions is not None and functions & MWM_FUNC_MINIMIZE and functions & MWM_FUNC_MAXIMIZE,
          "the connection dialog lost its minimise and maximise: Motif functions %r" % functions)
    wait_until(lambda: "_NET_WM_ACTION_MAXIMIZE_HORZ" in x.allowed_actions(dialog), 10.0,
               "the window manager to let the sizable connection dialog be maximised")
    game.screenshot(os.path.join(out_dir, "connect.png"))
    game.click(dialog, *centre(DIALOG_EXIT))
    wait_until(lambda: find_sized(game, RACE_TITLE, DIALOG_SIZE, 0.1) is None, 10.0,
               "結束 to close the connection dialog")
    game.click(race, *centre(LEAVE))
    check(game.window_gone(RACE_TITLE, within=10.0), "離開遊戲 left the race screen open")


def story_to_first_stage(game, x, title, out_dir):
    before = game.pixels(title, *DIALOGUE_BOX)
    game.click(title, *centre(MAIN_BUTTON))
    setup = opened(game, "Set up")
    check_owner(x, setup, title, "the setup dialog")
    check_no_min_max_buttons(x, setup, "the setup dialog")
    game.click(setup, *centre(EASY_MODE))
    check(game.window_gone("Set up", within=10.0), "the setup dialog stayed open after Easy Mode")
    # Easy Mode wrote the greeting; four lines of the story, then the click that opens the stage.
    for click in range(1, 6):
        wait_until(lambda: game.pixels(title, *DIALOGUE_BOX) != before, 10.0,
                   "the dialogue box to change before story click %d" % click)
        before = game.pixels(title, *DIALOGUE_BOX)
        game.click(title, *centre(MAIN_BUTTON))
    stage = opened(game, "Form4")
    check_owner(x, stage, title, "the first stage")
    functions, decorations = x.motif_hints(stage)
    check(decorations is not None and not decorations & MWM_DECOR_TITLE,
          "the stage asks for a title bar: Motif decorations %r" % decorations)
    game.screenshot(os.path.join(out_dir, "stage.png"))
    # Shift ends the game from a stage.
    game.point(stage, 1200, 1200)
    game.xdotool("key", "shift")


def main():
    program, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    xdisplay = VirtualDisplay()
    scratch = tempfile.mkdtemp(prefix="zentrova-wm-")
    os.chmod(scratch, 0o700)
    wm = None
    game = None
    try:
        wm = WindowManager(xdisplay, scratch)
        x = wm.x
        game = Game(program, xdisplay, scratch)
        started = time.monotonic()
        title = game.find_window("Zentrova", within=30.0)
        check(title is not None, "no visible window named Zentrova within 30 s")
        check(x.owner(title) is None, "the title, the program's first window, has an owner")
        for clicks in range(1, 5):
            before = game.pixels(title, *DIALOGUE_BOX)
            game.click(title, *centre(MAIN_BUTTON))
            wait_until(lambda: game.pixels(title, *DIALOGUE_BOX) != before, 10.0,
                       "the dialogue box to change at click %d" % clicks)

        minimise_help_then_restore(game, x, title, out_dir)
        duel(game, x, title)
        network_duel(game, x, title, out_dir)
        print("help, duel, network race and its dialog: each owned by its opener")
        story_to_first_stage(game, x, title, out_dir)

        status = game.proc.wait(timeout=30)
        check(status == 0, "the program ended with status %d" % status)
        check_quiet(game)
        print("ok after %.1f s: setup and the first stage owned by the title, Shift ended the game"
              % (time.monotonic() - started))
    except AssertionError:
        if game is not None:
            if game.proc.poll() is None:
                game.proc.kill()
                game.proc.wait()
            sys.stderr.write("".join(line + "\n" for line in game.stderr_lines()))
        raise
    finally:
        if game is not None and game.proc.poll() is None:
            game.proc.kill()
        if wm is not None:
            wm.close()
        xdisplay.close()


if __name__ == "__main__":
    main()
