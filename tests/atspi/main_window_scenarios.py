#!/usr/bin/python3
"""The main window driven through the accessibility bus (see atspi_harness.py)."""

import json
import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from atspi_harness import Session, ensure, location_json, run, wait_until  # noqa: E402


def smoke(app):
    """The main window shows up on the bus with its title, and the Location menu opens down to
    its recents submenu."""
    with Session(app) as session:
        main = session.window("Corvexa")
        menu_bar = session.find("menu bar", root=main)
        recents = session.menu_path(menu_bar, "Location", "Recent Locations", open_last=True)
        ensure(session.find("menu item", "Manage Recents…", root=recents) is not None,
               "no Manage Recents… item")


def secondary_windows(app):
    """Eclipse Path and Toolbar Help reach the bus as windows named by their titles (they were an
    anonymous "filler"), and Escape closes Toolbar Help."""
    settings = {"splashShownForVersion": "skip", "languageOverride": "English",
                "selectedEclipseID": "SE2027Aug02T"}
    with Session(app, settings=settings) as session:
        main = session.window("Corvexa")
        menu_bar = session.find("menu bar", root=main)
        session.menu_path(menu_bar, "View", "Eclipse Path")
        path = session.window("Eclipse Path — 2027-08-02")
        ensure(session.role_name(path) == "frame", f"the path window is a {session.role_name(path)}")

        session.menu_path(menu_bar, "Help", "Corvexa Toolbar Help")
        toolbar_help = session.window("Corvexa Toolbar Help")
        ensure(session.role_name(toolbar_help) == "frame",
               f"the toolbar help is a {session.role_name(toolbar_help)}")
        session.wait_active(toolbar_help)
        session.key("Escape")
        wait_until(lambda: not any(session.name_of(child) == "Corvexa Toolbar Help" and
                                   session.is_showing(child)
                                   for child in session.children(session.application)),
                   what="the toolbar help closed by Escape")


def totality(app):
    """A rehearsal of 2027-08-02 at Luxor started half a minute before second contact: once
    totality has begun, the status line says so and when it ends, the row of the maximum is
    described as the next event and the rows before it as already happened."""
    settings = {"splashShownForVersion": "skip", "languageOverride": "English",
                "selectedEclipseID": "SE2027Aug02T", "spokenWarningsEnabled": False,
                "manualLocation": json.dumps(location_json("Luxor", 25.6872, 32.6396, 89))
                .encode()}
    with Session(app, settings=settings, args=["--rehearse", "0.5"]) as session:
        main = session.window("Corvexa")
        status = session.find("label", contains="Totality — ends in ", root=main, timeout=60)
        ensure(session.is_showing(status), "the status line is not on screen")
        ensure(re.fullmatch(r"Totality — ends in 6m \d\ds", session.name_of(status)),
               f"unexpected status line {session.name_of(status)!r}")

        def rows():
            return {session.name_of(node): node.get_description() or ""
                    for node in session.query("panel", root=main) +
                    session.query("grouping", root=main)
                    if (node.get_description() or "") in ("Next event", "Already happened")}
        described = wait_until(lambda: rows().get("Maximum Eclipse") == "Next event" and rows(),
                               what="the maximum's row as the next event")
        ensure(described.get("Partial Begins (C1)") == "Already happened",
               f"first contact is not described as past: {described}")
        ensure(described.get("Totality Begins (C2)") == "Already happened",
               f"second contact is not described as past: {described}")


SCENARIOS = {"smoke": smoke, "secondary_windows": secondary_windows, "totality": totality}

if __name__ == "__main__":
    sys.exit(run(SCENARIOS))
