<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TamberlynCore</name>
    <message>
        <source>coordinateFormat.decimal</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>coordinateFormat.dms</source>
        <extracomment>degrees, minutes, seconds</extracomment>
        <translation>GMS</translation>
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
        <translation>O</translation>
    </message>
    <message>
        <source>form.error.missingName</source>
        <translation>Escribe un nombre para esta ubicación.</translation>
    </message>
    <message>
        <source>form.error.badLatitude</source>
        <translation>La latitud debe ser un número entre -90 y 90.</translation>
    </message>
    <message>
        <source>form.error.badLongitude</source>
        <translation>La longitud debe ser un número entre -180 y 180.</translation>
    </message>
    <message>
        <source>form.error.badElevation</source>
        <translation>La altitud debe ser un número de metros.</translation>
    </message>
    <message>
        <source>locationStatus.acquiring</source>
        <translation>Buscando tu ubicación actual…</translation>
    </message>
    <message>
        <source>locationStatus.noFixYet</source>
        <translation>Aún no hay posición</translation>
    </message>
    <message>
        <source>locationStatus.noFixYet.notice</source>
        <translation>Todavía no se ha podido obtener tu ubicación actual, así que se muestra la última ubicación.</translation>
    </message>
    <message>
        <source>locationStatus.denied</source>
        <translation>Acceso a la ubicación denegado</translation>
    </message>
    <message>
        <source>locationStatus.denied.notice</source>
        <translation>El acceso a la ubicación está denegado, así que no se puede usar tu ubicación actual. Se muestra la última ubicación.</translation>
    </message>
    <message>
        <source>about.versionLine</source>
        <extracomment>%1 version, %2 build</extracomment>
        <translation>Versión %1 (%2)</translation>
    </message>
    <message>
        <source>about.libraryVersion</source>
        <extracomment>%1 library name, %2 version, %3 build</extracomment>
        <translation>%1 versión %2 (%3)</translation>
    </message>
</context>
</TS>
