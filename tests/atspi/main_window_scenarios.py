#!/usr/bin/python3
"""The main window driven through the accessibility bus (see atspi_harness.py)."""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from atspi_harness import Session, ensure, run, wait_until  # noqa: E402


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


SCENARIOS = {"smoke": smoke, "secondary_windows": secondary_windows}

if __name__ == "__main__":
    sys.exit(run(SCENARIOS))
