<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Corvexa</name>
    <message>
        <source>eclipseType.total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>eclipseType.annular</source>
        <translation>Annular</translation>
    </message>
    <message>
        <source>eclipseType.hybrid</source>
        <translation>Hybrid</translation>
    </message>
    <message>
        <source>eclipseType.partial</source>
        <translation>Partial</translation>
    </message>
    <message>
        <source>content.eclipseTitle</source>
        <extracomment>%1 type name, %2 date</extracomment>
        <translation>%1 Solar Eclipse of %2</translation>
    </message>
    <message>
        <source>content.sarosLine</source>
        <extracomment>%1 series, %2 member, %3 total</extracomment>
        <translation>Saros %1, member %2 of %3</translation>
    </message>
    <message>
        <source>eclipseSelection.row</source>
        <extracomment>%1 date, %2 type name</extracomment>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>announcer.totalityBegin.60s</source>
        <extracomment>spoken</extracomment>
        <translation>Sixty seconds to totality</translation>
    </message>
    <message>
        <source>announcer.totalityBegin.10s</source>
        <extracomment>spoken</extracomment>
        <translation>Ten seconds to totality</translation>
    </message>
    <message>
        <source>announcer.totalityEnd.10s</source>
        <extracomment>spoken</extracomment>
        <translation>Ten seconds to end of totality</translation>
    </message>
    <message>
        <source>location.currentName</source>
        <translation>Current Location</translation>
    </message>
    <message>
        <source>location.defaultName</source>
        <translation>Unnamed Location</translation>
    </message>
    <message>
        <source>location.error.searchFailed</source>
        <translation>The place search failed. Check your network connection and try again.</translation>
    </message>
    <message>
        <source>location.error.noMatch</source>
        <translation>No place matches that name.</translation>
    </message>
    <message>
        <source>currentLocationFinder.error.permissionDenied</source>
        <translation>Location access was denied. Allow location services for Corvexa in your system settings, or enter the location by hand.</translation>
    </message>
    <message>
        <source>currentLocationFinder.error.unavailable</source>
        <translation>Your current location isn't available right now. Try again in a moment, or enter the location by hand.</translation>
    </message>
    <message>
        <source>content.error.offline</source>
        <extracomment>%1 map title</extracomment>
        <translation>Can't download “%1”: the network appears to be offline.</translation>
    </message>
    <message>
        <source>content.error.downloadFailed</source>
        <extracomment>%1 map title</extracomment>
        <translation>Couldn't download “%1”.</translation>
    </message>
    <message>
        <source>summary.notVisible.title</source>
        <translation>Eclipse Not Visible Here</translation>
    </message>
    <message>
        <source>summary.belowHorizon.detail</source>
        <extracomment>%1 whole degrees below the horizon</extracomment>
        <translation>The Sun is below the horizon for the whole eclipse at this location (%1° below at maximum).</translation>
    </message>
    <message>
        <source>summary.noEclipse.detail</source>
        <translation>The Moon's shadow misses this location: no part of this eclipse can be seen from here.</translation>
    </message>
    <message>
        <source>summary.centralDurationCaption</source>
        <extracomment>%1 central phase name, lower case</extracomment>
        <translation>Duration of %1</translation>
    </message>
    <message>
        <source>content.centralName.totality</source>
        <translation>Totality</translation>
    </message>
    <message>
        <source>content.centralName.annularity</source>
        <translation>Annularity</translation>
    </message>
    <message>
        <source>summary.percentCaption</source>
        <translation>Of the Sun's diameter covered</translation>
    </message>
    <message>
        <source>summary.partialDurationCaption</source>
        <translation>Duration of the eclipse</translation>
    </message>
    <message>
        <source>summary.sunRises</source>
        <extracomment>%1 sunrise time</extracomment>
        <translation>The Sun rises during the eclipse, at %1.</translation>
    </message>
    <message>
        <source>summary.sunSets</source>
        <extracomment>%1 sunset time</extracomment>
        <translation>The Sun sets during the eclipse, at %1.</translation>
    </message>
    <message>
        <source>summary.greatestAtSunrise</source>
        <translation>Maximum eclipse comes before sunrise: the eclipse is greatest as the Sun rises.</translation>
    </message>
    <message>
        <source>summary.greatestAtSunset</source>
        <translation>Maximum eclipse comes after sunset: the eclipse is greatest as the Sun sets.</translation>
    </message>
    <message>
        <source>summary.pictureLabel</source>
        <extracomment>%1 covered percentage</extracomment>
        <translation>The Sun at maximum eclipse, %1 covered.</translation>
    </message>
    <message>
        <source>summary.moonPosition.centered</source>
        <translation>The Moon is centered on the Sun.</translation>
    </message>
    <message>
        <source>summary.moonPosition.right</source>
        <translation>The Moon is to the right of the Sun's center.</translation>
    </message>
    <message>
        <source>summary.moonPosition.upperRight</source>
        <translation>The Moon is toward the upper right.</translation>
    </message>
    <message>
        <source>summary.moonPosition.top</source>
        <translation>The Moon is toward the top.</translation>
    </message>
    <message>
        <source>summary.moonPosition.upperLeft</source>
        <translation>The Moon is toward the upper left.</translation>
    </message>
    <message>
        <source>summary.moonPosition.left</source>
        <translation>The Moon is to the left of the Sun's center.</translation>
    </message>
    <message>
        <source>summary.moonPosition.lowerLeft</source>
        <translation>The Moon is toward the lower left.</translation>
    </message>
    <message>
        <source>summary.moonPosition.bottom</source>
        <translation>The Moon is toward the bottom.</translation>
    </message>
    <message>
        <source>summary.moonPosition.lowerRight</source>
        <translation>The Moon is toward the lower right.</translation>
    </message>
    <message>
        <source>summary.pictureCaption</source>
        <translation>Sun and Moon at maximum eclipse, as seen from this location.</translation>
    </message>
    <message>
        <source>content.row.centralBeginLabel</source>
        <extracomment>%1 central phase name</extracomment>
        <translation>%1 Begins (C2)</translation>
    </message>
    <message>
        <source>content.row.centralEndLabel</source>
        <extracomment>%1 central phase name</extracomment>
        <translation>%1 Ends (C3)</translation>
    </message>
    <message>
        <source>content.row.sunRises</source>
        <translation>Sunrise</translation>
    </message>
    <message>
        <source>content.row.sunSets</source>
        <translation>Sunset</translation>
    </message>
    <message>
        <source>content.tooltip.c2</source>
        <extracomment>%1 central phase name, lower case</extracomment>
        <translation>Second Contact — %1 begins: the Moon's disk touches the Sun's edge from the inside.</translation>
    </message>
    <message>
        <source>content.tooltip.c3</source>
        <extracomment>%1 central phase name, lower case</extracomment>
        <translation>Third Contact — %1 ends: the Moon's disk touches the Sun's edge from the inside again.</translation>
    </message>
    <message>
        <source>content.tooltip.sunRises</source>
        <translation>The Sun rises during the eclipse; events before this time happen below the horizon.</translation>
    </message>
    <message>
        <source>content.tooltip.sunSets</source>
        <translation>The Sun sets during the eclipse; events after this time happen below the horizon.</translation>
    </message>
    <message>
        <source>content.rows.belowHorizonHidden</source>
        <translation>Events with the Sun below the horizon are hidden. Turn on “Show Timers Below the Horizon” in Preferences to see them.</translation>
    </message>
    <message>
        <source>recents.clear.message</source>
        <translation>All recent locations will be removed. The location in use stays as it is.</translation>
    </message>
    <message>
        <source>recents.editTitle</source>
        <translation>Edit Location</translation>
    </message>
    <message>
        <source>settings.language.caption</source>
        <translation>The language of every window and of the spoken warnings. Automatic follows your system's language.</translation>
    </message>
    <message>
        <source>settings.belowHorizon.toggle</source>
        <translation>Show Timers Below the Horizon</translation>
    </message>
    <message>
        <source>settings.belowHorizon.caption</source>
        <translation>Also shows countdowns for the moments when the Sun is below the horizon at your location.</translation>
    </message>
    <message>
        <source>settings.mapCache.purgeButton</source>
        <extracomment>%1 cache size, e.g. 2,345 KB</extracomment>
        <translation>Delete Cached Maps (%1)</translation>
    </message>
    <message>
        <source>settings.prefetchMaps.toggle</source>
        <translation>Download Maps in Advance</translation>
    </message>
    <message>
        <source>settings.prefetchMaps.caption</source>
        <translation>Fetches both maps of the selected eclipse ahead of time, so they open at once, even without a network connection in the field.</translation>
    </message>
    <message>
        <source>settings.about.acknowledgements</source>
        <extracomment>light markdown</extracomment>
        <translation>**Eclipse predictions:** Eclipse Predictions by Fred Espenak, NASA's GSFC. The Besselian elements of the solar eclipses from 2020 to 2050 come from NASA's eclipse web site.

**Place names and time zones:** GeoNames (geonames.org), used under the Creative Commons Attribution 4.0 licence (CC BY 4.0).

**Base map:** made with Natural Earth. Free vector and raster map data @ naturalearthdata.com (public domain).

**Qt**, the application framework, by The Qt Company and the Qt Project.

**GeographicLib** by Charles Karney, for distances on the Earth's surface.

**eSpeak NG**, the speech synthesizer that speaks the warnings.</translation>
    </message>
    <message>
        <source>map.downloading</source>
        <extracomment>%1 map title; spoken for the progress indicator of a map window</extracomment>
        <translation>Downloading “%1”…</translation>
    </message>
    <message>
        <source>map.zoomHelp</source>
        <translation>Ctrl+wheel, pinch or + and − zoom the map; drag or the arrow keys move it; a double-click or Ctrl+0 fits it to the window again.</translation>
    </message>
    <message>
        <source>settings.writeFailed.title</source>
        <translation>Settings Can't Be Saved</translation>
    </message>
    <message>
        <source>settings.writeFailed.message</source>
        <translation>Corvexa can't write its settings file, so changes you make now will be lost when it quits. Check that the disk has space and that the settings folder can be written.</translation>
    </message>
    <message>
        <source>content.accuracyNote</source>
        <extracomment>%1 ΔT with its uncertainty, e.g. 69.3 ± 0.1 s</extracomment>
        <translation>ΔT %1 for this eclipse: every time shown may be off by that much, as Earth's rotation cannot be predicted exactly. The mountains and valleys on the Moon's edge can move C2 and C3 by a second or two.</translation>
    </message>
    <message>
        <source>calendarExport.failed</source>
        <extracomment>%1 file path, %2 reason</extracomment>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>calendarExport.filter</source>
        <translation>Calendar files (*.ics)</translation>
    </message>
    <message>
        <source>announcer.filtersOff</source>
        <extracomment>spoken</extracomment>
        <translation>Filters off</translation>
    </message>
    <message>
        <source>announcer.filtersOn</source>
        <extracomment>spoken</extracomment>
        <translation>Filters on</translation>
    </message>
    <message>
        <source>clock.slow</source>
        <extracomment>%1 seconds</extracomment>
        <translation>Clock is %1 s slow</translation>
    </message>
    <message>
        <source>clock.fast</source>
        <extracomment>%1 seconds</extracomment>
        <translation>Clock is %1 s fast</translation>
    </message>
    <message>
        <source>clock.corrected</source>
        <translation> — countdowns corrected</translation>
    </message>
    <message>
        <source>clock.withinServer</source>
        <extracomment>%1 milliseconds</extracomment>
        <translation>Clock within %1 ms of the time server</translation>
    </message>
    <message>
        <source>clock.synchronized</source>
        <extracomment>%1 milliseconds</extracomment>
        <translation>Clock synchronized ±%1 ms</translation>
    </message>
    <message>
        <source>settings.filterPrompts.caption</source>
        <translation>Also says “Filters off” at the start of totality (C2) and “Filters on” at its end (C3).</translation>
    </message>
    <message>
        <source>summary.nearestTotality</source>
        <translation>Totality %1 km %2 (%3 on the centre line)</translation>
    </message>
    <message>
        <source>summary.nearestAnnularity</source>
        <translation>Annularity %1 km %2 (%3 on the centre line)</translation>
    </message>
    <message>
        <source>compass.N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>compass.NNE</source>
        <translation>NNE</translation>
    </message>
    <message>
        <source>compass.NE</source>
        <translation>NE</translation>
    </message>
    <message>
        <source>compass.ENE</source>
        <translation>ENE</translation>
    </message>
    <message>
        <source>compass.E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>compass.ESE</source>
        <translation>ESE</translation>
    </message>
    <message>
        <source>compass.SE</source>
        <translation>SE</translation>
    </message>
    <message>
        <source>compass.SSE</source>
        <translation>SSE</translation>
    </message>
    <message>
        <source>compass.S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>compass.SSW</source>
        <translation>SSW</translation>
    </message>
    <message>
        <source>compass.SW</source>
        <translation>SW</translation>
    </message>
    <message>
        <source>compass.WSW</source>
        <translation>WSW</translation>
    </message>
    <message>
        <source>compass.W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>compass.WNW</source>
        <translation>WNW</translation>
    </message>
    <message>
        <source>compass.NW</source>
        <translation>NW</translation>
    </message>
    <message>
        <source>compass.NNW</source>
        <translation>NNW</translation>
    </message>
    <message>
        <source>pathWindow.button</source>
        <translation>Eclipse Path</translation>
    </message>
    <message>
        <source>pathWindow.menu</source>
        <translation>Eclipse Path</translation>
    </message>
    <message>
        <source>pathWindow.title</source>
        <translation>Eclipse Path — %1</translation>
    </message>
    <message>
        <source>pathWindow.mapName</source>
        <translation>Map of the eclipse path</translation>
    </message>
    <message>
        <source>pathWindow.mapTitle</source>
        <translation>%1 solar eclipse of %2</translation>
    </message>
    <message>
        <source>pathWindow.kind.Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>pathWindow.kind.Annular</source>
        <translation>Annular</translation>
    </message>
    <message>
        <source>pathWindow.kind.Hybrid</source>
        <translation>Hybrid</translation>
    </message>
    <message>
        <source>pathWindow.kind.Partial</source>
        <translation>Partial</translation>
    </message>
    <message>
        <source>pathWindow.greatest</source>
        <translation>Greatest eclipse</translation>
    </message>
    <message>
        <source>pathWindow.legend.central</source>
        <translation>Central path</translation>
    </message>
    <message>
        <source>pathWindow.legend.partial</source>
        <translation>Limits of the partial eclipse</translation>
    </message>
    <message>
        <source>pathWindow.legend.contours</source>
        <translation>Magnitude 0.2, 0.4, 0.6, 0.8</translation>
    </message>
    <message>
        <source>pathWindow.legend.riseSet</source>
        <translation>Begins or ends at sunrise or sunset</translation>
    </message>
    <message>
        <source>pathWindow.hint</source>
        <translation>Wheel or + and − zoom, drag or the arrow keys pan, 0 shows the whole Earth. Double-click a place (or press Enter for the centre) to observe from there.</translation>
    </message>
    <message>
        <source>pathWindow.description.central</source>
        <translation>The central path runs from %1 at %2 UTC to %3 at %4 UTC; greatest eclipse at %5 at %6 UTC, lasting %7 on the centre line.</translation>
    </message>
    <message>
        <source>pathWindow.description.partial</source>
        <translation>A partial eclipse: there is no central path. Greatest eclipse at %1 at %2 UTC.</translation>
    </message>
    <message>
        <source>pathWindow.description.observer</source>
        <translation>Your place: %1 (%2).</translation>
    </message>
    <message>
        <source>pathWindow.description.inside</source>
        <translation>Your place is inside the central path.</translation>
    </message>
    <message>
        <source>pathWindow.description.view</source>
        <translation>The map is centred on %1 and about %2 km across; it shows land, coasts and borders, the limits of the partial eclipse and its magnitude contours.</translation>
    </message>
    <message>
        <source>status.partial.beforeTotality</source>
        <extracomment>%1 time left</extracomment>
        <translation>Partial eclipse — totality in %1</translation>
    </message>
    <message>
        <source>status.partial.beforeAnnularity</source>
        <extracomment>%1 time left</extracomment>
        <translation>Partial eclipse — annularity in %1</translation>
    </message>
    <message>
        <source>status.totality</source>
        <extracomment>%1 time left</extracomment>
        <translation>Totality — ends in %1</translation>
    </message>
    <message>
        <source>status.annularity</source>
        <extracomment>%1 time left</extracomment>
        <translation>Annularity — ends in %1</translation>
    </message>
    <message>
        <source>status.partial.beforeMaximum</source>
        <extracomment>%1 time left</extracomment>
        <translation>Partial eclipse — maximum in %1</translation>
    </message>
    <message>
        <source>status.partial.ending</source>
        <extracomment>%1 time left</extracomment>
        <translation>Partial eclipse — ends in %1</translation>
    </message>
    <message>
        <source>status.over</source>
        <extracomment>%1 date</extracomment>
        <translation>This eclipse is over — %1</translation>
    </message>
    <message>
        <source>eclipseSelection.withView</source>
        <extracomment>%1 entry text, %2 what the place sees</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>eclipseSelection.totalHere</source>
        <translation>total here</translation>
    </message>
    <message>
        <source>eclipseSelection.annularHere</source>
        <translation>annular here</translation>
    </message>
    <message>
        <source>eclipseSelection.partialHere</source>
        <extracomment>%1 percent of the Sun's diameter</extracomment>
        <translation>partial %1 %</translation>
    </message>
    <message>
        <source>eclipseSelection.notVisible</source>
        <translation>not visible</translation>
    </message>
    <message>
        <source>eclipseSelection.past</source>
        <translation>past</translation>
    </message>
    <message>
        <source>content.row.next</source>
        <translation>Next event</translation>
    </message>
    <message>
        <source>content.row.past</source>
        <translation>Already happened</translation>
    </message>
    <message>
        <source>speech.failure.noAudioOutput</source>
        <translation>Spoken warnings cannot be heard: no sound output was found. Connect speakers or headphones, or choose an output in the desktop's sound settings.</translation>
    </message>
    <message>
        <source>speech.failure.audioOutputFailed</source>
        <translation>Spoken warnings cannot be heard: the sound output failed. Check the desktop's sound settings.</translation>
    </message>
    <message>
        <source>speech.failure.synthesisFailed</source>
        <translation>Spoken warnings cannot be heard: the speech engine could not start (is the espeak-ng-data package installed?).</translation>
    </message>
    <message>
        <source>speech.sample.played</source>
        <translation>The sample was played. If you heard nothing, check the volume and the sound output.</translation>
    </message>
    <message>
        <source>speech.sample.stopped</source>
        <translation>The sample was interrupted before it ended.</translation>
    </message>
    <message>
        <source>speech.sample.speaking</source>
        <translation>Speaking a sample…</translation>
    </message>
    <message>
        <source>awake.screenMayBlank</source>
        <translation>The screen may blank during the eclipse: the desktop did not let Corvexa keep it on. In the desktop's power settings, turn off screen blanking and automatic suspend for the day.</translation>
    </message>
    <message>
        <source>clockPanel.title</source>
        <translation>System Clock</translation>
    </message>
    <message>
        <source>clockPanel.kernel.synchronized</source>
        <extracomment>%1 and %2 milliseconds</extracomment>
        <translation>Kernel: synchronized by a time service; estimated error ±%1 ms, at most ±%2 ms.</translation>
    </message>
    <message>
        <source>clockPanel.kernel.unsynchronized</source>
        <translation>Kernel: not synchronized; no time service keeps the clock in step.</translation>
    </message>
    <message>
        <source>clockPanel.offset.slow</source>
        <extracomment>%1 server or receiver, %2 seconds</extracomment>
        <translation>Last measurement against %1: this clock is %2 s slow.</translation>
    </message>
    <message>
        <source>clockPanel.offset.fast</source>
        <extracomment>%1 server or receiver, %2 seconds</extracomment>
        <translation>Last measurement against %1: this clock is %2 s fast.</translation>
    </message>
    <message>
        <source>clockPanel.offset.within</source>
        <extracomment>%1 server or receiver, %2 milliseconds</extracomment>
        <translation>Last measurement against %1: this clock is within %2 ms.</translation>
    </message>
    <message>
        <source>clockPanel.offset.failed</source>
        <extracomment>%1 server or receiver, %2 reason</extracomment>
        <translation>Last measurement against %1 failed: %2</translation>
    </message>
    <message>
        <source>clockPanel.noServer</source>
        <translation>No time server is set, so nothing has been measured over the network.</translation>
    </message>
    <message>
        <source>clockPanel.meaning.unsynchronized</source>
        <translation>“Not synchronized” means that nothing keeps this computer's clock in step with true time: it may be off by seconds or more, and the countdowns and spoken warnings with it.</translation>
    </message>
    <message>
        <source>clockPanel.meaning.offset</source>
        <translation>The countdowns and spoken warnings follow this clock, so they are off by as much. Have them corrected by the measured offset below, or set the clock right.</translation>
    </message>
    <message>
        <source>clockPanel.meaning.corrected</source>
        <translation>The countdowns and spoken warnings are corrected by the measured offset; the system clock itself is still off.</translation>
    </message>
    <message>
        <source>clockPanel.meaning.good</source>
        <translation>The clock can be trusted: the countdowns and spoken warnings are right to a fraction of a second.</translation>
    </message>
    <message>
        <source>clockPanel.fix</source>
        <translation>To set it right on Debian, run these commands in a terminal (the first only if the time service is missing), or enter a time server below and check again.</translation>
    </message>
    <message>
        <source>clockPanel.server</source>
        <translation>Time server:</translation>
    </message>
    <message>
        <source>clockPanel.correct</source>
        <translation>Correct the countdowns by the measured offset</translation>
    </message>
    <message>
        <source>clockPanel.checking</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>field.night</source>
        <translation>Night Palette</translation>
    </message>
    <message>
        <source>field.leave</source>
        <translation>Leave (Esc)</translation>
    </message>
    <message>
        <source>field.noEclipseHere</source>
        <translation>This eclipse cannot be seen from here</translation>
    </message>
    <message>
        <source>field.then</source>
        <extracomment>%1 event, %2 time left</extracomment>
        <translation>Then %1 in %2</translation>
    </message>
    <message>
        <source>field.times</source>
        <extracomment>%1 local time, %2 UTC time</extracomment>
        <translation>Local %1 · UTC %2</translation>
    </message>
    <message>
        <source>sequence.error.at</source>
        <extracomment>%1 file, %2 line, %3 column, %4 message</extracomment>
        <translation>%1:%2:%3: %4</translation>
    </message>
    <message>
        <source>sequence.error.notText</source>
        <translation>this is not text (bytes that are not UTF-8, or control characters)</translation>
    </message>
    <message>
        <source>sequence.error.lineTooLong</source>
        <extracomment>%1 characters</extracomment>
        <translation>the line is longer than %1 characters</translation>
    </message>
    <message>
        <source>sequence.error.unterminatedQuote</source>
        <translation>the quotation mark is never closed</translation>
    </message>
    <message>
        <source>sequence.error.unknownCommand</source>
        <extracomment>%1 word</extracomment>
        <translation>unknown command “%1” (take_picture, take_burst, take_bracket, voice_prompt, sync_cameras, for, endfor)</translation>
    </message>
    <message>
        <source>sequence.error.fieldCount</source>
        <extracomment>%1 number</extracomment>
        <translation>this command takes %1 comma-separated fields</translation>
    </message>
    <message>
        <source>sequence.error.badReference</source>
        <extracomment>%1 text</extracomment>
        <translation>“%1” is not a reference (C1, C2, MAX, C3, C4, sunrise, sunset, or (VAR) inside a loop)</translation>
    </message>
    <message>
        <source>sequence.error.loopVariableOutsideLoop</source>
        <translation>(VAR) only exists between for and endfor</translation>
    </message>
    <message>
        <source>sequence.error.fixedTimeInLoop</source>
        <translation>between for and endfor, commands are timed from (VAR)</translation>
    </message>
    <message>
        <source>sequence.error.badSign</source>
        <extracomment>%1 text</extracomment>
        <translation>the sign is + or -, not “%1”</translation>
    </message>
    <message>
        <source>sequence.error.badOffset</source>
        <extracomment>%1 text</extracomment>
        <translation>“%1” is not an offset (H:MM:SS or H:MM:SS.s)</translation>
    </message>
    <message>
        <source>sequence.error.missingCamera</source>
        <translation>the camera is missing</translation>
    </message>
    <message>
        <source>sequence.error.badShutter</source>
        <extracomment>%1 text</extracomment>
        <translation>“%1” is not an exposure time (1/1250, 0.5 or 2)</translation>
    </message>
    <message>
        <source>sequence.error.badAperture</source>
        <extracomment>%1 text</extracomment>
        <translation>“%1” is not an aperture (5.6 or 8)</translation>
    </message>
    <message>
        <source>sequence.error.badIso</source>
        <extracomment>%1 text</extracomment>
        <translation>“%1” is not an ISO value (100, 400, 1600)</translation>
    </message>
    <message>
        <source>sequence.error.badDuration</source>
        <extracomment>%1 text</extracomment>
        <translation>“%1” is not a burst length in seconds (up to 600)</translation>
    </message>
    <message>
        <source>sequence.error.badBracketSteps</source>
        <extracomment>%1 text</extracomment>
        <translation>“%1” is not a bracket step (such as "+/- 1 2/3", at most 5)</translation>
    </message>
    <message>
        <source>sequence.error.badVoicePrompt</source>
        <extracomment>%1 text</extracomment>
        <translation>“%1” is not a voice prompt (C2_IN_10_SECONDS, C3_PLUS_1_MINUTE, MAX, FILTERS_OFF, FILTERS_ON)</translation>
    </message>
    <message>
        <source>sequence.error.badInterval</source>
        <extracomment>%1 text</extracomment>
        <translation>“%1” is not an interval in seconds</translation>
    </message>
    <message>
        <source>sequence.error.nestedLoop</source>
        <translation>a loop cannot start inside another loop</translation>
    </message>
    <message>
        <source>sequence.error.endforWithoutFor</source>
        <translation>endfor without a for</translation>
    </message>
    <message>
        <source>sequence.error.forWithoutEndfor</source>
        <translation>this loop has no endfor</translation>
    </message>
    <message>
        <source>sequence.error.referenceUnavailable</source>
        <extracomment>%1 reference</extracomment>
        <translation>there is no %1 at this place</translation>
    </message>
    <message>
        <source>sequence.error.loopTooLong</source>
        <extracomment>%1 number</extracomment>
        <translation>the loop would repeat more than %1 times</translation>
    </message>
    <message>
        <source>sequence.error.tooManyCommands</source>
        <extracomment>%1 number</extracomment>
        <translation>the sequence would hold more than %1 commands</translation>
    </message>
    <message>
        <source>sequence.noEclipse</source>
        <translation>There is no eclipse at this place to time the sequence against.</translation>
    </message>
    <message>
        <source>sequence.unreadable</source>
        <extracomment>%1 file, %2 reason</extracomment>
        <translation>%1: cannot read the file (%2)</translation>
    </message>
    <message>
        <source>sequence.tooLarge</source>
        <extracomment>%1 file, %2 kilobytes</extracomment>
        <translation>%1: the file is larger than %2 KB; a sequence is a short text</translation>
    </message>
    <message>
        <source>sequence.warning.tooFast</source>
        <extracomment>%1 seconds</extracomment>
        <translation>comes %1 s before the camera can follow</translation>
    </message>
    <message>
        <source>sequence.warning.sunBelowHorizon</source>
        <extracomment>%1 degrees</extracomment>
        <translation>the Sun is below the horizon (%1°)</translation>
    </message>
    <message>
        <source>sequence.warning.partialWithoutFilter</source>
        <translation>partial phase with the filter off: no FILTERS_ON prompt since it came off</translation>
    </message>
    <message>
        <source>sequence.warning.beforeSecondContact</source>
        <extracomment>%1 seconds</extracomment>
        <translation>totality shot %1 s before second contact</translation>
    </message>
    <message>
        <source>sequence.warning.afterThirdContact</source>
        <extracomment>%1 seconds</extracomment>
        <translation>totality shot still exposing %1 s after third contact</translation>
    </message>
    <message>
        <source>sequence.warning.beforeEclipse</source>
        <translation>more than an hour before first contact</translation>
    </message>
    <message>
        <source>sequence.warning.afterEclipse</source>
        <translation>more than an hour after last contact</translation>
    </message>
    <message>
        <source>sequence.warning.promptEarly</source>
        <extracomment>%1 seconds</extracomment>
        <translation>spoken %1 s earlier than its words say</translation>
    </message>
    <message>
        <source>sequence.warning.promptLate</source>
        <extracomment>%1 seconds</extracomment>
        <translation>spoken %1 s later than its words say</translation>
    </message>
    <message>
        <source>sequence.warning.cameraStandIn</source>
        <extracomment>%1 name in the file, %2 camera</extracomment>
        <translation>“%1” is taken by %2, the only camera connected</translation>
    </message>
    <message>
        <source>sequence.voice.c1</source>
        <translation>First contact</translation>
    </message>
    <message>
        <source>sequence.voice.c2</source>
        <translation>Second contact</translation>
    </message>
    <message>
        <source>sequence.voice.maximum</source>
        <translation>Maximum eclipse</translation>
    </message>
    <message>
        <source>sequence.voice.c3</source>
        <translation>Third contact</translation>
    </message>
    <message>
        <source>sequence.voice.c4</source>
        <translation>Fourth contact</translation>
    </message>
    <message>
        <source>sequence.voice.sunrise</source>
        <translation>Sunrise</translation>
    </message>
    <message>
        <source>sequence.voice.sunset</source>
        <translation>Sunset</translation>
    </message>
    <message>
        <source>sequence.voice.in</source>
        <extracomment>%1 event, %2 amount</extracomment>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>sequence.voice.plus</source>
        <extracomment>%1 event, %2 amount</extracomment>
        <translation>%1 plus %2</translation>
    </message>
    <message>
        <source>sequence.voice.second</source>
        <extracomment>%1 number</extracomment>
        <translation>%1 second</translation>
    </message>
    <message>
        <source>sequence.voice.seconds</source>
        <extracomment>%1 number</extracomment>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>sequence.voice.minute</source>
        <extracomment>%1 number</extracomment>
        <translation>%1 minute</translation>
    </message>
    <message>
        <source>sequence.voice.minutes</source>
        <extracomment>%1 number</extracomment>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>sequence.voice.hour</source>
        <extracomment>%1 number</extracomment>
        <translation>%1 hour</translation>
    </message>
    <message>
        <source>sequence.voice.hours</source>
        <extracomment>%1 number</extracomment>
        <translation>%1 hours</translation>
    </message>
    <message>
        <source>sequence.shotOf</source>
        <extracomment>%1 shot, %2 shots</extracomment>
        <translation>(%1 of %2)</translation>
    </message>
    <message>
        <source>sequence.checkSummary</source>
        <extracomment>%1 commands, %2 warnings</extracomment>
        <translation>Commands: %1; warnings: %2</translation>
    </message>
    <message>
        <source>sequence.runSummary</source>
        <extracomment>%1 problems, %2 log file</extracomment>
        <translation>Failed or skipped during the run: %1; log: %2</translation>
    </message>
    <message>
        <source>sequence.next</source>
        <extracomment>%1 line, %2 command, %3 countdown</extracomment>
        <translation>Next: line %1 %2 %3</translation>
    </message>
    <message>
        <source>sequence.window.fileFilter</source>
        <extracomment>file dialog filter: keep the patterns</extracomment>
        <translation>Sequence files (*.txt *.seq);;All files (*)</translation>
    </message>
    <message>
        <source>sequence.window.addressPrompt</source>
        <translation>The camera’s network address, ptpip:HOST or ptpip:HOST:PORT (PTP/IP; port 15740 unless given):</translation>
    </message>
    <message>
        <source>sequence.window.badAddress</source>
        <extracomment>%1 text</extracomment>
        <translation>“%1” is not a camera address. Give ptpip: and an IPv4 address, and optionally a port: ptpip:192.168.1.20 or ptpip:192.168.1.20:15740.</translation>
    </message>
    <message>
        <source>sequence.window.noFile</source>
        <translation>No sequence file is open.</translation>
    </message>
    <message>
        <source>sequence.window.aliasTip</source>
        <translation>A name of your own for this camera; sequence files may use it instead of the model.</translation>
    </message>
    <message>
        <source>sequence.window.notConnected</source>
        <extracomment>%1 reason</extracomment>
        <translation>Not connected: %1</translation>
    </message>
    <message>
        <source>sequence.window.rehearsing</source>
        <translation>Rehearsal —</translation>
    </message>
    <message>
        <source>sequence.window.finished</source>
        <extracomment>%1 number</extracomment>
        <translation>The sequence has ended; failed or skipped: %1.</translation>
    </message>
    <message>
        <source>sequence.window.cannotRun</source>
        <translation>This sequence cannot run: the log below says what is wrong.</translation>
    </message>
    <message>
        <source>sequence.window.noCameras</source>
        <translation>No camera is connected: every shot will be skipped. Start anyway?</translation>
    </message>
    <message>
        <source>sequence.window.rehearsalEnded</source>
        <translation>The rehearsal clock ended, so the sequence stopped.</translation>
    </message>
    <message>
        <source>sequence.window.placeChanged</source>
        <translation>The place or the eclipse changed, so the sequence stopped.</translation>
    </message>
    <message>
        <source>sequence.window.stopQuestion</source>
        <translation>Stop the camera sequence? The commands still to come will not run.</translation>
    </message>
    <message>
        <source>sequence.window.closeQuestion</source>
        <translation>A camera sequence is running. Closing this window stops it.</translation>
    </message>
    <message>
        <source>sequence.window.quitQuestion</source>
        <translation>A camera sequence is running. Quitting Corvexa stops it.</translation>
    </message>
    <message>
        <source>sequence.result.ok</source>
        <translation>done</translation>
    </message>
    <message>
        <source>sequence.result.skipped</source>
        <translation>skipped</translation>
    </message>
    <message>
        <source>sequence.result.failed</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>sequence.result.pending</source>
        <translation>waiting</translation>
    </message>
    <message>
        <source>pathExport.path</source>
        <translation>Export Path…</translation>
    </message>
    <message>
        <source>pathExport.nearest</source>
        <translation>Export Nearest Totality…</translation>
    </message>
    <message>
        <source>pathExport.filter.kml</source>
        <translation>KML for Google Earth and Marble (*.kml)</translation>
    </message>
    <message>
        <source>pathExport.filter.geojson</source>
        <translation>GeoJSON (*.geojson)</translation>
    </message>
    <message>
        <source>pathExport.filter.gpx</source>
        <translation>GPX waypoints (*.gpx)</translation>
    </message>
    <message>
        <source>pathExport.failed</source>
        <extracomment>%1 file path, %2 reason</extracomment>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>pathExport.nearestTitle</source>
        <extracomment>%1 eclipse date, %2 place name</extracomment>
        <translation>Eclipse of %1 from %2</translation>
    </message>
    <message>
        <source>pathExport.totality</source>
        <extracomment>GPX waypoint name, before distance and direction</extracomment>
        <translation>Totality</translation>
    </message>
    <message>
        <source>pathExport.annularity</source>
        <extracomment>GPX waypoint name, before distance and direction</extracomment>
        <translation>Annularity</translation>
    </message>
    <message>
        <source>pathExport.centreLine</source>
        <extracomment>GPX waypoint name, before distance and direction</extracomment>
        <translation>Centre line</translation>
    </message>
    <message>
        <source>pathExport.timeMarks</source>
        <translation>Time on the centre line (UTC)</translation>
    </message>
    <message>
        <source>pathExport.curve.centralLine</source>
        <translation>Centre line</translation>
    </message>
    <message>
        <source>pathExport.curve.northLimit</source>
        <translation>North limit of the central path</translation>
    </message>
    <message>
        <source>pathExport.curve.southLimit</source>
        <translation>South limit of the central path</translation>
    </message>
    <message>
        <source>pathExport.curve.partialNorthLimit</source>
        <translation>North limit of the partial eclipse</translation>
    </message>
    <message>
        <source>pathExport.curve.partialSouthLimit</source>
        <translation>South limit of the partial eclipse</translation>
    </message>
    <message>
        <source>pathExport.curve.riseSetLimit</source>
        <translation>Eclipse begins or ends at sunrise or sunset</translation>
    </message>
    <message>
        <source>pathExport.curve.maximumAtHorizon</source>
        <translation>Greatest eclipse at sunrise or sunset</translation>
    </message>
    <message>
        <source>pathWindow.legend.centreLine</source>
        <extracomment>%1 time-zone abbreviation of the place, e.g. CDT</extracomment>
        <translation>Centre line, times in %1</translation>
    </message>
    <message>
        <source>pathWindow.legend.horizon</source>
        <translation>Greatest eclipse at sunrise or sunset</translation>
    </message>
    <message>
        <source>pathWindow.legend.observer</source>
        <translation>Your place</translation>
    </message>
    <message>
        <source>pathWindow.legend.nearest</source>
        <translation>Nearest point of the central path</translation>
    </message>
    <message>
        <source>pathWindow.legend.places</source>
        <translation>Towns and cities</translation>
    </message>
    <message>
        <source>pathWindow.description.labels</source>
        <extracomment>%1 the texts drawn on the map, separated by commas</extracomment>
        <translation>Labels on the map: %1.</translation>
    </message>
    <message>
        <source>calendar.summary.sunBelowHorizon</source>
        <extracomment>%1 the event's summary</extracomment>
        <translation>%1 — Sun below the horizon</translation>
    </message>
    <message>
        <source>clock.problem.failed</source>
        <extracomment>%1 time server or GPS receiver</extracomment>
        <translation>Could not check the clock with %1</translation>
    </message>
    <message>
        <source>clock.problem.noAnswer</source>
        <extracomment>%1 time server or GPS receiver</extracomment>
        <translation>No answer from %1</translation>
    </message>
    <message>
        <source>clock.problem.notSynchronized</source>
        <extracomment>%1 time server</extracomment>
        <translation>The time server %1 is not synchronized</translation>
    </message>
    <message>
        <source>clock.problem.implausibleOffset</source>
        <extracomment>%1 time server or GPS receiver, %2 seconds</extracomment>
        <translation>%1 gave a time %2 s off — implausible, not used</translation>
    </message>
    <message>
        <source>clock.problem.implausibleRoundTrip</source>
        <extracomment>%1 time server, %2 seconds</extracomment>
        <translation>%1 answered with a round trip of %2 s — implausible, not used</translation>
    </message>
    <message>
        <source>location.search.matches</source>
        <translation>Places matching the search</translation>
    </message>
    <message>
        <source>location.elevation.unknown</source>
        <translation>No elevation is known for this place; type it in metres.</translation>
    </message>
    <message>
        <source>settings.mapCache.confirm.title</source>
        <translation>Delete the cached maps?</translation>
    </message>
    <message>
        <source>settings.mapCache.confirm.message</source>
        <extracomment>%1 cache size, e.g. 2,345 KB</extracomment>
        <translation>The maps downloaded so far (%1) are removed from this computer. Without a network connection, at the eclipse site for example, they cannot be downloaded again.</translation>
    </message>
    <message>
        <source>settings.mapCache.confirm.delete</source>
        <translation>Delete Maps</translation>
    </message>
</context>
</TS>
