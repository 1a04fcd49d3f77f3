"""Reads the game's accessibility tree from outside, as a screen reader does, over the
desktop's accessibility bus (AT-SPI, through pyatspi). Prints each window's tree (role,
name, states) and plays through the start window, a game and the score list by the press
actions of buttons found by name. Exits non-zero on the first thing that is not there."""

import sys
import time

import pyatspi
from gi.repository import GLib

APP = "de.zorbu.zorbu3"
events = []


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def pump(seconds):
    """Runs the event loop for a while, so events come in and the game goes on."""
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()


def states(acc):
    return sorted(s.value_nick for s in acc.getState().getStates())


def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == APP:
            return a
    return None


def wait_for(what, find, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        pump(0.2)
    fail("no " + what)


def windows():
    a = app()
    return [] if a is None else [w for w in a if w is not None]


def window(name_test):
    for w in windows():
        if name_test(w) and "showing" in states(w):
            return w
    return None


def walk(acc, depth=0, out=None):
    out = [] if out is None else out
    out.append((depth, acc))
    for child in acc:
        if child is not None:
            walk(child, depth + 1, out)
    return out


def show_tree(title, w):
    print("\n== " + title, flush=True)
    for depth, acc in walk(w):
        role = acc.getRoleName()
        # Decoration without a name (pictures, overlays) is left out of the listing.
        if role == "filler" and not acc.name and depth > 0:
            continue
        line = "%s%s \"%s\" [%s]" % ("  " * depth, role, acc.name, ", ".join(states(acc)))
        if acc.description and depth > 0:
            line += " (%s)" % acc.description
        print(line, flush=True)


def find(w, role, name):
    for _, acc in walk(w):
        if acc.getRoleName() == role and acc.name == name:
            return acc
    return None


def need(w, role, name):
    acc = find(w, role, name)
    if acc is None:
        fail("%s \"%s\" not found in \"%s\"" % (role, name, w.name))
    return acc


def press(acc):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press"):
            action.doAction(i)
            return
    fail("\"%s\" has no press action" % acc.name)


def on_event(event):
    events.append((event.type, event.source.name if event.source else "",
                   event.source.getRoleName() if event.source else ""))


def main():
    pyatspi.Registry.registerEventListener(
        on_event, "object:property-change:accessible-name", "object:state-changed")
    # The start window, once its continue button has come up after the title animation.
    def continue_shown(w):
        button = find(w, "push button", "Weiter")
        return button is not None and "showing" in states(button)

    start = wait_for("start window", lambda: window(continue_shown))
    show_tree("start window", start)
    for role, name in [("push button", "Programm beenden"), ("push button", "Minimieren"),
                       ("push button", "INFO"), ("check box", "Ton ein / aus"),
                       ("radio button", "1"), ("radio button", "2"), ("radio button", "3")]:
        need(start, role, name)
    sound = need(start, "check box", "Ton ein / aus")
    if "checked" in states(sound):
        press(sound)  # a quiet game
        wait_for("the sound switched off", lambda: None if "checked" in states(sound) else True)
    press(need(start, "push button", "Weiter"))

    # The game window, once it has slid in.
    game = wait_for("game window",
                    lambda: window(lambda w: find(w, "push button", "Start") is not None))
    pump(3)
    show_tree("game window before a game", game)
    for role, name in [("push button", "Info"), ("push button", "Bestenliste"),
                       ("check box", "Ton ein / aus"), ("push button", "Minimieren"),
                       ("push button", "Programm beenden")]:
        need(game, role, name)
    events.clear()
    press(need(game, "push button", "Start"))
    wait_for("the game running", lambda: find(game, "push button", "Stoppen"))
    # Play a while: the clock runs, emitters light.
    lit = wait_for("a lit emitter", lambda: next(
        (acc for _, acc in walk(game) if acc.name.startswith("Strahler ")
         and "active" in states(acc)), None), 10)
    show_tree("game window during a game", game)
    press(lit)
    pump(2.5)
    clock = [e for e in events if e[0].startswith("object:property-change:accessible-name")
             and e[2] == "label" and len(e[1]) == 5 and e[1][2] == ":"]
    print("\nclock name changes seen: %s" % [e[1] for e in clock], flush=True)
    if not clock:
        fail("no name change of the clock")
    # An emitter lighting up is shown, and its colour is its name.
    lit_events = sorted({e[1] for e in events if e[0].startswith("object:state-changed:showing")
                         and e[1].startswith("Strahler ")})
    print("emitters seen lighting up: %s" % lit_events, flush=True)
    if not lit_events:
        fail("no state change of the lit emitter")
    # The info button is off while a game runs: a reader is told, once.
    told = [e for e in events if e[0].startswith("object:state-changed:enabled")
            and e[1] == "Info"]
    print("enabled changes of the info button seen: %d" % len(told), flush=True)
    if len(told) != 1:
        fail("the info button's enabled state was told %d times" % len(told))
    # The start button's new caption is its new name.
    if not [e for e in events if e[0].startswith("object:property-change:accessible-name")
            and e[1] == "Stoppen" and e[2] == "push button"]:
        fail("no name change of the start button to \"Stoppen\"")
    score = [e[1] for e in events if e[0].startswith("object:property-change:accessible-name")
             and e[2] == "label" and len(e[1]) == 5 and e[1].isdigit()]
    print("score name changes seen: %s" % score, flush=True)

    # Stop: the result goes into the score list, which opens.
    press(need(game, "push button", "Stoppen"))
    scores = wait_for("score list", lambda: window(
        lambda w: find(w, "push button", "Schließen") is not None
        and find(w, "label", " Spiel abgebrochen ") is not None))
    show_tree("score list", scores)
    press(need(scores, "push button", "Schließen"))
    wait_for("the score list closed", lambda: True if "showing" not in states(scores) else None)
    press(need(game, "push button", "Programm beenden"))
    print("\nall found", flush=True)


if __name__ == "__main__":
    main()
