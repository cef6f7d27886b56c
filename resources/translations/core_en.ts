<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TamberlynCore</name>
    <message>
        <source>coordinateFormat.decimal</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>coordinateFormat.dms</source>
        <extracomment>degrees, minutes, seconds</extracomment>
        <translation>DMS</translation>
    </message>
    <message>
        <source>location.hemisphere.north</source>
        <translation>N</translation>
    </message>
    <message>
        <source>location.hemisphere.south</source>
        <translation>S</translation>
    </message>
    <message>
        <source>location.hemisphere.east</source>
        <translation>E</translation>
    </message>
    <message>
        <source>location.hemisphere.west</source>
        <translation>W</translation>
    </message>
    <message>
        <source>form.error.missingName</source>
        <translation>Enter a name for this location.</translation>
    </message>
    <message>
        <source>form.error.badLatitude</source>
        <translation>Latitude must be a number from -90 to 90.</translation>
    </message>
    <message>
        <source>form.error.badLongitude</source>
        <translation>Longitude must be a number from -180 to 180.</translation>
    </message>
    <message>
        <source>form.error.badElevation</source>
        <translation>Elevation must be a number of meters.</translation>
    </message>
    <message>
        <source>locationStatus.acquiring</source>
        <translation>Finding your current location…</translation>
    </message>
    <message>
        <source>locationStatus.noFixYet</source>
        <translation>No location fix yet</translation>
    </message>
    <message>
        <source>locationStatus.noFixYet.notice</source>
        <translation>Your current location couldn't be found yet, so the last location is shown.</translation>
    </message>
    <message>
        <source>locationStatus.denied</source>
        <translation>Location access denied</translation>
    </message>
    <message>
        <source>locationStatus.denied.notice</source>
        <translation>Location access is denied, so your current location can't be used. The last location is shown.</translation>
    </message>
    <message>
        <source>about.versionLine</source>
        <extracomment>%1 version, %2 build</extracomment>
        <translation>Version %1 (%2)</translation>
    </message>
    <message>
        <source>about.libraryVersion</source>
        <extracomment>%1 library name, %2 version, %3 build</extracomment>
        <translation>%1 version %2 (%3)</translation>
    </message>
</context>
</TS>
