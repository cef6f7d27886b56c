#!/usr/bin/python3
"""The settings window driven through the accessibility bus (see atspi_harness.py)."""

import http.server
import json
import os
import re
import signal
import struct
import sys
import threading
import time
import zlib
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from atspi_harness import Session, ensure, run, wait_until  # noqa: E402

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def spanish(key):
    """The application's Spanish text for a key, from the shipped table."""
    table = ElementTree.parse(os.path.join(SOURCE_DIR, "resources", "translations", "app_es.ts"))
    for message in table.iter("message"):
        if message.findtext("source") == key:
            return message.findtext("translation")
    raise KeyError(key)


def countdown_seconds(text):
    """Seconds left in a countdown text such as "T-01m 14.9s"; None for other texts."""
    match = re.search(r"T-(?:(\d+)h )?(?:(\d+)m )?(\d+(?:\.\d)?)s", text)
    if not match:
        return None
    hours, minutes, seconds = match.groups()
    return int(hours or 0) * 3600 + int(minutes or 0) * 60 + float(seconds)


def preferences_spoken_warnings_spanish_simulate(app):
    """Preferences from the Edit menu; spoken warnings off (the settings file follows); Español
    relabels the main window; Simulate closes the window, shows the simulation banner and a
    countdown to totality of about 75 seconds."""
    # The splash of a new version is not what this scenario is about.
    with Session(app, settings={"splashShownForVersion": "skip",
                                "languageOverride": "English"}) as session:
        main = session.window("Corvexa")
        menu_bar = session.find("menu bar", root=main)
        session.menu_path(menu_bar, "Edit", "Preferences…")
        settings = session.window("Preferences")

        spoken = session.find("check box", "Spoken Warnings", root=settings)
        ensure(session.has_state(spoken, "CHECKED"), "spoken warnings start switched on")
        session.press(spoken)
        wait_until(lambda: session.read_settings().get("spokenWarningsEnabled") is False,
                   what="spokenWarningsEnabled false in the settings file")

        session.press(session.find("radio button", "Español", root=settings))
        wait_until(lambda: session.read_settings().get("languageOverride") == "Español",
                   what="languageOverride Español in the settings file")
        session.find("menu item", spanish("Edit"), root=menu_bar)
        session.find("menu item", spanish("File"), root=menu_bar)
        settings = session.window(spanish("Preferences"))

        session.press(session.find("push button", spanish("Simulate: 75 Seconds to Totality"),
                                   root=settings))
        wait_until(lambda: not any(session.name_of(child) == spanish("Preferences")
                                   for child in session.children(session.application)),
                   what="the settings window closed")
        session.find(None, spanish("Simulated test eclipse — not a real prediction"), root=main)

        # The countdown to totality, where the rows are on the bus.
        def countdowns():
            found = []
            for node in session.walk(main):
                for text in (session.name_of(node), node.get_description() or ""):
                    seconds = countdown_seconds(text)
                    if seconds is not None:
                        found.append(seconds)
            return found

        shown = countdowns()
        if shown:
            ensure(any(55 <= s <= 75 for s in shown),
                   f"no countdown near 75 s to totality: {shown}")
        else:
            print("note: the countdown rows are not on the accessibility bus; checked the banner")


def tiny_png():
    """A 2 by 2 blue PNG."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    rows = b"".join(b"\x00" + b"\x00\x00\xff" * 2 for _ in range(2))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class SilentVersionServer:
    """A loopback server that takes the version file request and never answers it."""

    def __init__(self):
        self.asked = threading.Event()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                server.asked.set()
                time.sleep(60)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.root = f"http://127.0.0.1:{self.httpd.server_address[1]}/tamberlyn/"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


MAP_URL = "https://maps.example/quit-test.png"
MAP_KEY = {"kind": "orthographic", "eclipseDate": "2027-08-02", "mapURL": MAP_URL}


class MapSession(Session):
    """A session whose map cache holds the image of MAP_KEY before the application starts."""

    def _write_settings(self, values):
        super()._write_settings(values)
        cache = os.path.join(self.root, "home", ".local", "share", "Tamberlyn", "Corvexa",
                             "EclipseMaps")
        os.makedirs(cache, exist_ok=True)
        with open(os.path.join(cache, re.sub(r"[^A-Za-z0-9._-]", "_", MAP_URL)), "wb") as file:
            file.write(tiny_png())


def sigterm_during_update_check_keeps_map_windows(app):
    """With a map window open and an update check waiting on a silent server, SIGTERM ends the
    application at once and the map window stays listed for the next start."""
    server = SilentVersionServer()
    try:
        settings = {"splashShownForVersion": "skip", "languageOverride": "English",
                    "siteRootOverride": server.root,
                    "openMapWindows": json.dumps([MAP_KEY]).encode()}
        with MapSession(app, settings=settings) as session:
            main = session.window("Corvexa")
            wait_until(lambda: len(session.children(session.application)) >= 2,
                       what="the map window of the last run")
            menu_bar = session.find("menu bar", root=main)
            session.menu_path(menu_bar, "Help", "Check for Updates…")
            wait_until(session_asked(server), what="the version file request")

            corvexa = next(p for name, p in session.processes if name == "corvexa")
            started = time.monotonic()
            corvexa.send_signal(signal.SIGTERM)
            code = corvexa.wait(timeout=10)
            took = time.monotonic() - started
            ensure(code == 0, f"corvexa ended with {code} on SIGTERM:\n" + session.app_output())
            ensure(took < 3, f"corvexa took {took:.1f} s to end on SIGTERM")
            kept = session.read_json_setting("openMapWindows")
            ensure(kept == [MAP_KEY], f"openMapWindows after SIGTERM: {kept}")
            print(f"ended {took:.2f} s after SIGTERM")
    finally:
        server.close()


def session_asked(server):
    return lambda: server.asked.is_set()


SCENARIOS = {"settings": preferences_spoken_warnings_spanish_simulate,
             "quit": sigterm_during_update_check_keeps_map_windows}

if __name__ == "__main__":
    sys.exit(run(SCENARIOS))
