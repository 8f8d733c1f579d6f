#!/usr/bin/env python3
"""Listens to the real program under Xvfb on a private sound server with a
null sink, PulseAudio or PipeWire with its PulseAudio service: a hit (a tick in mode 1, a voice in mode 2) and the completion
are heard in the sound modes that play them, under the game's own name, icon
and role in the server's list of streams (and in PipeWire's own graph); in mode 0 nothing is heard and no
sound output is even loaded until the options dialog switches sound on. A
server that is killed during a game and started again is used again: the
cue while it is gone is silent (no box, the game goes on), the first cue
after it is back is heard (PipeWire: all three of its services). Without any
sound server a whole game runs silent, with no error box, and ends normally.

usage: sound_end_to_end.py PROGRAM SERVER, SERVER one of pulseaudio, pipewire
(the scenarios on that server) or none (the game without a server)."""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from program_folder import fail, make_program_folder, read_settings, start_program  # noqa: E402
from xvfb import XError, XServer, wait_until  # noqa: E402
from pulse import RATE, SERVERS, PulseError, PulseServer, loud_windows, without_pulse_settings  # noqa: E402
from play_end_to_end import cell_rect, find_board, lit_cell, shows_own_piece, write_picture  # noqa: E402

# The sounds are levelled to about -19 dBFS RMS, peaks near 10000; a silent
# sink records exact zeros.
LOUD = 1500
# The hit tick is a high sine (above 2.6 kHz); the penalty's cover drop sweeps
# below 400 Hz, so a stray penalty cannot pass for a hit.
HIT_PITCH = 1500
# The completion arpeggio lasts a second; the hit tick 60 ms.
COMPLETION_WINDOWS = 30
# A spoken praise of mode 2 lasts 0.4 to 1 s, with quiet gaps between syllables.
VOICE_WINDOWS = 15


class Failure(Exception):
    pass


def prepare_folder(program, module, sound_mode):
    folder = make_program_folder(program, "mirvala-sound-e2e-", beside=[os.path.basename(module)],
                                 settings="[Options]\nExternalOnly=1\nSpeed=1500\nLanguage=0\nSound=%d\n" % sound_mode)
    os.mkdir(os.path.join(folder, "JPEG"))
    write_picture(os.path.join(folder, "JPEG", "picture.jpg"))
    return folder


class Game:
    """The program running in its folder, its output going to a file that can
    be read while it runs."""

    def __init__(self, folder, env, x):
        self.x = x
        self.log_path = os.path.join(folder, "output.txt")
        with open(self.log_path, "wb") as log:
            self.app = start_program(folder, env, stdout=log)
        self.window = x.wait_for_window("^Mirvala - ")
        x.focus(self.window)
        self.origin = wait_until(lambda: find_board(x.screen()), 10, "the board on the screen")

    def output(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")

    def hit(self, before_click=lambda: None):
        """Clicks lit cells until one shows its piece; returns what before_click
        returned just before that successful click."""
        ox, oy = self.origin
        mark = []

        def hit_a_lit_cell():
            cell = lit_cell(self.x.screen(), self.origin)
            if cell is None:
                return None
            left, top, right, bottom = cell_rect(*cell)
            mark[:] = [before_click()]
            self.x.xdotool("mousemove", str(ox + (left + right) // 2), str(oy + (top + bottom) // 2), "click", "1")
            try:
                wait_until(lambda: shows_own_piece(self.x.screen(), self.origin, *cell), 1.0, "the uncovered piece")
            except XError:
                return None
            return cell

        wait_until(hit_a_lit_cell, 60, "a click on a lit cell that uncovers it")
        return mark[0]

    def complete(self):
        self.x.focus(self.window)
        self.x.xdotool("key", "ctrl+F9")
        return self.x.wait_for_window("^Informace$")

    def close_box_and_exit(self, box):
        self.x.focus(box)
        self.x.xdotool("key", "Return")
        self.x.wait_for_no_window("^Informace$")
        self.x.open_menu(self.window, "h")
        self.x.xdotool("key", "k")
        try:
            return self.app.wait(timeout=20)
        except subprocess.TimeoutExpired:
            raise Failure("closing through the menu did not end the program")

    def stop(self):
        if self.app.poll() is None:
            self.app.kill()
            self.app.wait()


def heard(pulse, start, what, check):
    """Polls the recording from sample start until check(loud windows) holds."""
    try:
        return wait_until(lambda: check(loud_windows(pulse.samples(start), LOUD)), 10, what, interval=0.2)
    except XError:
        found = loud_windows(pulse.samples(start), LOUD)
        raise Failure("not heard: %s (%d loud windows after it, first %s)" % (what, len(found), found[:3]))


def nothing_heard(pulse, start, what, seconds=1.5):
    """Waits until the recording runs seconds past sample start, then wants it silent."""
    pulse.wait_for_samples(start + int(seconds * RATE))
    found = loud_windows(pulse.samples(start), LOUD)
    if found:
        raise Failure("heard %s: %d loud windows, first %s" % (what, len(found), found[:3]))


APP_ID = "io.github.mirvala_game.mirvala"
# What the mixer shows while a cue plays, in the game's language (Czech here).
MEDIA_NAMES = {"the completion": "dokončeno"}


def loaded_sound_libraries(game):
    """The sound module and the sound client library, if the process has them mapped."""
    with open("/proc/%d/maps" % game.app.pid) as maps:
        text = maps.read()
    return [name for name in ("mirvala-sound.so", "libpulse.so") if name in text]


def check_stream_names(pulse, what):
    """The game's sink input while its cue plays, as a mixer lists it."""
    def game_input():
        return next((i for i in pulse.sink_inputs() if i.get("application.name") == "Mirvala"), None)
    found = wait_until(game_input, 10, "the game's stream while %s plays" % what, interval=0.02)
    expected = {"application.name": "Mirvala", "application.id": APP_ID, "application.icon_name": APP_ID,
                "media.role": "game", "media.name": MEDIA_NAMES[what]}
    wrong = {k: found.get(k) for k, v in expected.items() if found.get(k) != v}
    if wrong or not found.get("media.name"):
        raise Failure("the stream of %s shows %s" % (what, found))
    if pulse.kind == "pipewire":
        node = check_pipewire_node(pulse, what, found["media.name"])
        print("PipeWire's own node of it: name %r, icon %s, role %s"
              % (node["application.name"], node["application.icon-name"], node["media.role"]), flush=True)
    return found


def check_pipewire_node(pulse, what, media_name):
    """The same stream in PipeWire's own graph, as its tools and the desktops'
    settings show it: PipeWire's spelling of the icon's key, and the role
    taken as one of PipeWire's own (it writes those capitalised)."""
    def game_node():
        return next((n for n in pulse.stream_nodes() if n.get("application.name") == "Mirvala"), None)
    found = wait_until(game_node, 10, "the game's stream node in PipeWire while %s plays" % what, interval=0.02)
    expected = {"application.id": APP_ID, "application.icon-name": APP_ID, "media.role": "Game",
                "media.name": media_name}
    wrong = {k: found.get(k) for k, v in expected.items() if found.get(k) != v}
    if wrong:
        raise Failure("PipeWire's node of %s shows %s" % (what, found))
    return found


def only_known_windows(x, allowed):
    others = set(x.visible_windows("^Mirvala$")) - set(allowed)
    if others:
        raise Failure("an error box is shown: %s" % sorted(others))


def with_sound(program, module, mode, server, x):
    folder = prepare_folder(program, module, mode)
    game = None
    try:
        with PulseServer(server) as pulse:
            pulse.start_recording()
            # The program's sound client reaches this server only.
            env = pulse.client_env(x.env)
            game = Game(folder, env, x)
            click = game.hit(pulse.sample_count)
            if mode == 1:
                found = heard(pulse, click, "the hit in mode 1",
                              lambda w: [v for v in w if v[2] >= HIT_PITCH])
                print("mode 1: hit heard %d ms after the click (peak %d, %d Hz)"
                      % (found[0][0] * 10, found[0][1], found[0][2]), flush=True)
            elif mode == 2:
                # A spoken praise: the shortest voice sounds for 0.4 s.
                found = heard(pulse, click, "a voice for the hit in mode 2",
                              lambda w: w if len(w) >= VOICE_WINDOWS else None)
                print("mode 2: a voice heard for the hit, %d loud 10 ms windows" % len(found), flush=True)
            else:
                nothing_heard(pulse, click, "the hit in mode %d" % mode)
                print("mode %d: the hit is silent" % mode, flush=True)
            mark = pulse.sample_count()
            box = game.complete()
            if mode == 1:
                shown = check_stream_names(pulse, "the completion")
                print("mode 1: the completion's stream shows as %r, id and icon %s, role %s, media %r"
                      % (shown["application.name"], shown["application.icon_name"], shown["media.role"],
                         shown["media.name"]), flush=True)
            if mode == 0:
                nothing_heard(pulse, mark, "the completion in mode 0")
                print("mode 0: the completion is silent", flush=True)
            else:
                found = heard(pulse, mark, "the completion in mode %d" % mode,
                              lambda w: w if len(w) >= COMPLETION_WINDOWS else None)
                print("mode %d: completion heard, %d loud 10 ms windows after Ctrl+F9"
                      % (mode, len(found)), flush=True)
            if mode == 0:
                switch_sound_on_from_mode_0(game, pulse, box)
                box = game.complete()
            status = game.close_box_and_exit(box)
            if status != 0:
                raise Failure("exit status %d in mode %d" % (status, mode))
    finally:
        if game:
            game.stop()
            if game.output().strip():
                print("program output:\n" + game.output(), flush=True)
        shutil.rmtree(folder, ignore_errors=True)


def switch_sound_on_from_mode_0(game, pulse, box):
    """In mode 0 nothing of the sound output is loaded, a language switch
    changes nothing; the options dialog's sound box opens it and the next hit
    is heard."""
    x = game.x
    x.focus(box)
    x.xdotool("key", "Return")
    x.wait_for_no_window("^Informace$")
    if loaded_sound_libraries(game):
        raise Failure("mode 0 loaded %s" % loaded_sound_libraries(game))
    # Jazyk > Česky (the menu's first item): the built-in language, re-reading every form.
    x.open_menu(game.window, "j")
    x.xdotool("key", "Return")
    wait_until(lambda: x.visible_windows("^Mirvala - "), 10, "the main window after the language switch")
    if loaded_sound_libraries(game):
        raise Failure("mode 0 loaded %s after a language switch" % loaded_sound_libraries(game))
    print("mode 0: no sound module or client library loaded, also after a language switch", flush=True)
    # A new game, then Ctrl+M: the sound box comes after OK, Storno and the
    # two sliders in the dialog's tab order, and Return presses OK.
    x.focus(game.window)
    x.xdotool("key", "F2")
    x.focus(game.window)
    x.xdotool("key", "ctrl+m")
    dialog = x.wait_for_window("^Nastavení hry Mirvala$")
    x.focus(dialog)
    x.xdotool("key", "Tab", "Tab", "Tab", "Tab", "space", "Return")
    x.wait_for_no_window("^Nastavení hry Mirvala$")
    wait_until(lambda: len(loaded_sound_libraries(game)) == 2, 10, "the sound output opened by the options dialog")
    x.focus(game.window)
    game.origin = wait_until(lambda: find_board(x.screen()), 10, "the board on the screen")
    click = game.hit(pulse.sample_count)
    found = heard(pulse, click, "the first hit after sound was switched on",
                  lambda w: [v for v in w if v[2] >= HIT_PITCH])
    print("mode 0 switched to 1 in the options dialog: the output opened, the next hit heard %d ms after the click"
          % (found[0][0] * 10), flush=True)


def server_restart(program, module, server, x):
    folder = prepare_folder(program, module, 1)
    game = None
    try:
        with PulseServer(server) as pulse:
            pulse.start_recording()
            env = pulse.client_env(x.env)
            game = Game(folder, env, x)
            click = game.hit(pulse.sample_count)
            heard(pulse, click, "the hit before the server goes", lambda w: [v for v in w if v[2] >= HIT_PITCH])
            pulse.stop()
            wait_until(lambda: "went away" in game.output(), 10, "the program saying the server went away")
            # The cue while the server is gone: silent, no box, the game goes on.
            game.hit()
            only_known_windows(x, [game.window])
            game.hit()
            only_known_windows(x, [game.window])
            pulse.restart()
            click = game.hit(pulse.sample_count)
            found = heard(pulse, click, "the first hit after the server is back",
                          lambda w: [v for v in w if v[2] >= HIT_PITCH])
            lines = game.output().count("went away")
            if lines != 1:
                raise Failure("the lost server was logged %d times:\n%s" % (lines, game.output()))
            print("server killed and started again: the hits in between silent with no box, the first hit after "
                  "it heard %d ms after the click, one line logged" % (found[0][0] * 10), flush=True)
            box = game.complete()
            status = game.close_box_and_exit(box)
            if status != 0:
                raise Failure("exit status %d after the server restart" % status)
    finally:
        if game:
            game.stop()
            if game.output().strip():
                print("program output:\n" + game.output(), flush=True)
        shutil.rmtree(folder, ignore_errors=True)


def without_server(program, module, x):
    folder = prepare_folder(program, module, 1)
    game = None
    try:
        # Xvfb's own runtime folder is empty: no server socket to find there.
        env = without_pulse_settings(x.env)
        env["HOME"] = x.runtime
        game = Game(folder, env, x)

        # The output is tried once after the first frame and says why it is silent.
        wait_until(lambda: "no sound" in game.output(), 20, "the program saying the game is silent")
        only_known_windows(x, [game.window])
        game.hit()
        only_known_windows(x, [game.window])
        box = game.complete()
        only_known_windows(x, [game.window, box])
        status = game.close_box_and_exit(box)
        if status != 0:
            raise Failure("exit status %d without a sound server" % status)
        settings = read_settings(folder)
        if "Sound=1\n" not in settings or "N=5\n" not in settings:
            raise Failure("ZVRK.ini after closing is %r" % settings)
        print("no server: a whole game silent, no error box, exit 0, ZVRK.ini written", flush=True)
    finally:
        if game:
            game.stop()
            print("program output:\n" + game.output(), flush=True)
        shutil.rmtree(folder, ignore_errors=True)


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in SERVERS + ("none",):
        fail("usage: sound_end_to_end.py PROGRAM {%s}" % "|".join(SERVERS + ("none",)))
    program = os.path.abspath(sys.argv[1])
    server = sys.argv[2]
    module = os.path.join(os.path.dirname(program), "mirvala-sound.so")
    if not os.path.isfile(module):
        fail("no sound module beside the program: " + module)
    if server == "none":
        scenarios = [("no server", lambda x: without_server(program, module, x))]
    else:
        scenarios = [("%s, mode %d" % (server, mode), lambda x, mode=mode: with_sound(program, module, mode, server, x))
                     for mode in (1, 2, 3, 0)]
        scenarios.append(("%s restart" % server, lambda x: server_restart(program, module, server, x)))
    failed = 0
    for name, scenario in scenarios:
        try:
            with XServer() as x:
                scenario(x)
        except (Failure, XError, PulseError) as error:
            failed += 1
            print("FAIL (%s): %s" % (name, error), flush=True)
    print("%d passed, %d failed" % (len(scenarios) - failed, failed))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
