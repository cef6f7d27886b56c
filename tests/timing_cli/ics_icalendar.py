#!/usr/bin/python3
"""corvexa-cli ics read back by a real iCalendar parser (Debian's python3-icalendar).

A catalog whose id carries CR/LF, control characters and text shaped like properties must not
add a single property to the calendar, and what the parser reads must be what a calendar
program shows: the events of the eclipse, each with its summary, place and, for second contact,
an alarm; an event with the Sun below the horizon (Valladolid, 2026-08-12, fourth contact after
sunset) says so and has no alarm.

    ics_icalendar.py CORVEXA_CLI BUILT_IN_CATALOG_JSON
"""
import json
import os
import re
import subprocess
import sys
import tempfile

import icalendar

EVENT_PROPERTIES = {"UID", "DTSTAMP", "DTSTART", "SUMMARY", "DESCRIPTION", "LOCATION", "GEO",
                    "TRANSP"}
HOSTILE_ID = ("SE2024Apr08T\r\nATTENDEE:mailto:x@example.org\r\nX-INJECTED:1"
              "\x01\x1b[31m\x7f\x00\u0085;,\\")


def run(cli, home, *arguments):
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                       XDG_DATA_HOME=os.path.join(home, "data"),
                       XDG_CACHE_HOME=os.path.join(home, "cache"))
    done = subprocess.run([cli, "ics", "--language", "en", *arguments], env=environment,
                          capture_output=True, check=False)
    if done.returncode != 0:
        sys.exit(f"corvexa-cli ics {' '.join(arguments)}: status {done.returncode}: "
                 f"{done.stderr.decode(errors='replace')}")
    return done.stdout


def events(raw):
    # No control character but the CR of each CRLF may reach the file.
    text = raw.decode("utf-8")
    for number, line in enumerate(text.split("\r\n")[:-1], 1):
        bad = [c for c in line if ord(c) < 0x20 or 0x7f <= ord(c) <= 0x9f]
        if bad:
            sys.exit(f"line {number} holds control characters {bad!r}: {line!r}")
    calendar = icalendar.Calendar.from_ical(raw)
    found = []
    for component in calendar.walk():
        names = set(component.keys())
        if component.name == "VEVENT":
            if not names <= EVENT_PROPERTIES:
                sys.exit(f"unexpected properties in an event: {sorted(names - EVENT_PROPERTIES)}")
            found.append(component)
        elif component.name == "VALARM":
            if names != {"ACTION", "TRIGGER", "DESCRIPTION"}:
                sys.exit(f"unexpected alarm properties: {sorted(names)}")
        elif component.name != "VCALENDAR":
            sys.exit(f"unexpected component {component.name}")
    return found


def check_hostile_id(cli, catalog, home):
    entry = next(e for e in json.load(open(catalog, encoding="utf-8"))
                 if e["date"] == "2024-04-08")
    entry["id"] = HOSTILE_ID
    path = os.path.join(home, "hostile.json")
    with open(path, "w", encoding="utf-8") as file:
        json.dump([entry], file)
    found = events(run(cli, home, "--catalog", path, "--eclipse", "2024-04-08",
                       "--lat", "32.7767", "--lon", "-96.797", "--elevation", "139"))
    if len(found) != 5:
        sys.exit(f"{len(found)} events instead of 5")
    uids = {str(event["UID"]) for event in found}
    if len(uids) != 5:
        sys.exit(f"event ids repeat: {uids}")
    for uid in uids:
        if not re.fullmatch(r"[A-Za-z0-9]+-[0-9a-f]{16}-(c1|c2|max|c3|c4)-[0-9._-]+@corvexa\.tamberlyn",
                            uid):
            sys.exit(f"unsafe or unexpected UID {uid!r}")


def check_sun_below_horizon(cli, home):
    found = events(run(cli, home, "--eclipse", "2026-08-12", "--place", "Valladolid, Spain"))
    summaries = [str(event["SUMMARY"]) for event in found]
    below = [event for event in found if str(event["SUMMARY"]).endswith(
        "— Sun below the horizon")]
    if [str(event["SUMMARY"]) for event in below] != [
            "Partial Ends (C4) — Total Solar Eclipse of 2026-08-12 — Sun below the horizon"]:
        sys.exit(f"summaries: {summaries}")
    if below[0].walk("VALARM"):
        sys.exit("the event after sunset has an alarm")
    if not any(event.walk("VALARM") for event in found):
        sys.exit("no alarm before second contact")


def main():
    cli, catalog = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as home:
        check_hostile_id(cli, catalog, home)
        check_sun_below_horizon(cli, home)
    print("ics_icalendar: ok")


if __name__ == "__main__":
    main()
