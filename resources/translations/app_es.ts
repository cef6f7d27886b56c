<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>Corvexa</name>
    <message>
        <source>eclipseType.total</source>
        <translation>total</translation>
    </message>
    <message>
        <source>eclipseType.annular</source>
        <translation>anular</translation>
    </message>
    <message>
        <source>eclipseType.hybrid</source>
        <translation>híbrido</translation>
    </message>
    <message>
        <source>eclipseType.partial</source>
        <translation>parcial</translation>
    </message>
    <message>
        <source>content.eclipseTitle</source>
        <extracomment>%1 type name, %2 date</extracomment>
        <translation>Eclipse solar %1 del %2</translation>
    </message>
    <message>
        <source>content.sarosLine</source>
        <extracomment>%1 series, %2 member, %3 total</extracomment>
        <translation>Saros %1, miembro %2 de %3</translation>
    </message>
    <message>
        <source>eclipseSelection.row</source>
        <extracomment>%1 date, %2 type name</extracomment>
        <translation>%1 — eclipse %2</translation>
    </message>
    <message>
        <source>announcer.totalityBegin.60s</source>
        <extracomment>spoken</extracomment>
        <translation>Sesenta segundos para la totalidad</translation>
    </message>
    <message>
        <source>announcer.totalityBegin.10s</source>
        <extracomment>spoken</extracomment>
        <translation>Diez segundos para la totalidad</translation>
    </message>
    <message>
        <source>announcer.totalityEnd.10s</source>
        <extracomment>spoken</extracomment>
        <translation>Diez segundos para el fin de la totalidad</translation>
    </message>
    <message>
        <source>location.currentName</source>
        <translation>Ubicación actual</translation>
    </message>
    <message>
        <source>location.defaultName</source>
        <translation>Ubicación sin nombre</translation>
    </message>
    <message>
        <source>location.error.searchFailed</source>
        <translation>La búsqueda del lugar ha fallado. Comprueba la conexión a la red y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>location.error.noMatch</source>
        <translation>Ningún lugar coincide con ese nombre.</translation>
    </message>
    <message>
        <source>currentLocationFinder.error.permissionDenied</source>
        <translation>Se ha denegado el acceso a la ubicación. Permite los servicios de ubicación para Corvexa en la configuración del sistema o introduce la ubicación a mano.</translation>
    </message>
    <message>
        <source>currentLocationFinder.error.unavailable</source>
        <translation>Tu ubicación actual no está disponible en este momento. Vuelve a intentarlo dentro de un momento o introduce la ubicación a mano.</translation>
    </message>
    <message>
        <source>content.error.offline</source>
        <extracomment>%1 map title</extracomment>
        <translation>No se puede descargar «%1»: parece que no hay conexión a la red.</translation>
    </message>
    <message>
        <source>content.error.downloadFailed</source>
        <extracomment>%1 map title</extracomment>
        <translation>No se ha podido descargar «%1».</translation>
    </message>
    <message>
        <source>summary.notVisible.title</source>
        <translation>Eclipse no visible aquí</translation>
    </message>
    <message>
        <source>summary.belowHorizon.detail</source>
        <extracomment>%1 whole degrees below the horizon</extracomment>
        <translation>El Sol está bajo el horizonte durante todo el eclipse en este lugar (%1° por debajo en el máximo).</translation>
    </message>
    <message>
        <source>summary.noEclipse.detail</source>
        <translation>La sombra de la Luna no pasa por este lugar: desde aquí no se ve ninguna fase de este eclipse.</translation>
    </message>
    <message>
        <source>summary.centralDurationCaption</source>
        <extracomment>%1 central phase name, lower case</extracomment>
        <translation>Duración de la %1</translation>
    </message>
    <message>
        <source>content.centralName.totality</source>
        <translation>Totalidad</translation>
    </message>
    <message>
        <source>content.centralName.annularity</source>
        <translation>Anularidad</translation>
    </message>
    <message>
        <source>summary.percentCaption</source>
        <translation>Del diámetro del Sol cubierto</translation>
    </message>
    <message>
        <source>summary.partialDurationCaption</source>
        <translation>Duración del eclipse</translation>
    </message>
    <message>
        <source>summary.sunRises</source>
        <extracomment>%1 sunrise time</extracomment>
        <translation>El Sol sale durante el eclipse: %1.</translation>
    </message>
    <message>
        <source>summary.sunSets</source>
        <extracomment>%1 sunset time</extracomment>
        <translation>El Sol se pone durante el eclipse: %1.</translation>
    </message>
    <message>
        <source>summary.greatestAtSunrise</source>
        <translation>El máximo llega antes de la salida del Sol: el eclipse es mayor justo al salir el Sol.</translation>
    </message>
    <message>
        <source>summary.greatestAtSunset</source>
        <translation>El máximo llega después de la puesta del Sol: el eclipse es mayor justo al ponerse el Sol.</translation>
    </message>
    <message>
        <source>summary.pictureLabel</source>
        <extracomment>%1 covered percentage</extracomment>
        <translation>El Sol en el máximo del eclipse, cubierto en un %1.</translation>
    </message>
    <message>
        <source>summary.moonPosition.centered</source>
        <translation>La Luna está centrada sobre el Sol.</translation>
    </message>
    <message>
        <source>summary.moonPosition.right</source>
        <translation>La Luna está a la derecha del centro del Sol.</translation>
    </message>
    <message>
        <source>summary.moonPosition.upperRight</source>
        <translation>La Luna está arriba a la derecha.</translation>
    </message>
    <message>
        <source>summary.moonPosition.top</source>
        <translation>La Luna está hacia arriba.</translation>
    </message>
    <message>
        <source>summary.moonPosition.upperLeft</source>
        <translation>La Luna está arriba a la izquierda.</translation>
    </message>
    <message>
        <source>summary.moonPosition.left</source>
        <translation>La Luna está a la izquierda del centro del Sol.</translation>
    </message>
    <message>
        <source>summary.moonPosition.lowerLeft</source>
        <translation>La Luna está abajo a la izquierda.</translation>
    </message>
    <message>
        <source>summary.moonPosition.bottom</source>
        <translation>La Luna está hacia abajo.</translation>
    </message>
    <message>
        <source>summary.moonPosition.lowerRight</source>
        <translation>La Luna está abajo a la derecha.</translation>
    </message>
    <message>
        <source>summary.pictureCaption</source>
        <translation>El Sol y la Luna en el máximo del eclipse, vistos desde este lugar.</translation>
    </message>
    <message>
        <source>content.row.centralBeginLabel</source>
        <extracomment>%1 central phase name</extracomment>
        <translation>%1: inicio (C2)</translation>
    </message>
    <message>
        <source>content.row.centralEndLabel</source>
        <extracomment>%1 central phase name</extracomment>
        <translation>%1: fin (C3)</translation>
    </message>
    <message>
        <source>content.row.sunRises</source>
        <translation>Salida del Sol</translation>
    </message>
    <message>
        <source>content.row.sunSets</source>
        <translation>Puesta del Sol</translation>
    </message>
    <message>
        <source>content.tooltip.c2</source>
        <extracomment>%1 central phase name, lower case</extracomment>
        <translation>Segundo contacto — comienza la %1: el disco de la Luna toca el borde del Sol por dentro.</translation>
    </message>
    <message>
        <source>content.tooltip.c3</source>
        <extracomment>%1 central phase name, lower case</extracomment>
        <translation>Tercer contacto — termina la %1: el disco de la Luna vuelve a tocar el borde del Sol por dentro.</translation>
    </message>
    <message>
        <source>content.tooltip.sunRises</source>
        <translation>El Sol sale durante el eclipse; lo que ocurre antes de este momento sucede bajo el horizonte.</translation>
    </message>
    <message>
        <source>content.tooltip.sunSets</source>
        <translation>El Sol se pone durante el eclipse; lo que ocurre después de este momento sucede bajo el horizonte.</translation>
    </message>
    <message>
        <source>content.rows.belowHorizonHidden</source>
        <translation>Los eventos con el Sol bajo el horizonte están ocultos. Activa «Mostrar contadores bajo el horizonte» en Preferencias para verlos.</translation>
    </message>
    <message>
        <source>recents.clear.message</source>
        <translation>Se eliminarán todas las ubicaciones recientes. La ubicación en uso no cambia.</translation>
    </message>
    <message>
        <source>recents.editTitle</source>
        <translation>Editar ubicación</translation>
    </message>
    <message>
        <source>settings.language.caption</source>
        <translation>El idioma de todas las ventanas y de los avisos hablados. Automático sigue el idioma del sistema.</translation>
    </message>
    <message>
        <source>settings.belowHorizon.toggle</source>
        <translation>Mostrar contadores bajo el horizonte</translation>
    </message>
    <message>
        <source>settings.belowHorizon.caption</source>
        <translation>Muestra también las cuentas atrás de los momentos en que el Sol está bajo el horizonte en tu ubicación.</translation>
    </message>
    <message>
        <source>settings.mapCache.purgeButton</source>
        <extracomment>%1 cache size, e.g. 2,345 KB</extracomment>
        <translation>Borrar mapas guardados (%1)</translation>
    </message>
    <message>
        <source>settings.prefetchMaps.toggle</source>
        <translation>Descargar mapas por adelantado</translation>
    </message>
    <message>
        <source>settings.prefetchMaps.caption</source>
        <translation>Descarga de antemano los dos mapas del eclipse seleccionado para que se abran al instante, incluso sin conexión en el lugar de observación.</translation>
    </message>
    <message>
        <source>settings.about.acknowledgements</source>
        <extracomment>light markdown</extracomment>
        <translation>**Predicciones de eclipses:** Eclipse Predictions by Fred Espenak, NASA's GSFC. Los elementos besselianos de los eclipses solares de 2020 a 2050 proceden del sitio web de eclipses de la NASA.

**Nombres de lugares y husos horarios:** GeoNames (geonames.org), usado según la licencia Creative Commons Atribución 4.0 (CC BY 4.0).

**Mapa base:** hecho con Natural Earth. Datos cartográficos vectoriales y ráster libres @ naturalearthdata.com (dominio público).

**Qt**, el entorno de aplicaciones, de The Qt Company y el Qt Project.

**GeographicLib**, de Charles Karney, para las distancias sobre la superficie terrestre.

**eSpeak NG**, el sintetizador de voz que pronuncia los avisos.</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>English</source>
        <extracomment>language names are written in their own language</extracomment>
        <translation>English</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Use Current Location</source>
        <translation>Usar la ubicación actual</translation>
    </message>
    <message>
        <source>Edit Location…</source>
        <translation>Editar ubicación…</translation>
    </message>
    <message>
        <source>New Window</source>
        <translation>Nueva ventana</translation>
    </message>
    <message>
        <source>Eclipse Map</source>
        <translation>Mapa del eclipse</translation>
    </message>
    <message>
        <source>Recents</source>
        <translation>Recientes</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Spoken Warnings</source>
        <translation>Avisos hablados</translation>
    </message>
    <message>
        <source>Announces before totality or annularity begins (C2), e.g. “60 seconds to totality,” and again before it ends (C3), e.g. “10 seconds to end of totality,” in whichever language is active above.</source>
        <translation>Avisa antes de que empiece la totalidad o la anularidad (C2), p. ej. «Sesenta segundos para la totalidad», y de nuevo antes de que termine (C3), p. ej. «Diez segundos para el fin de la totalidad», en el idioma elegido arriba.</translation>
    </message>
    <message>
        <source>Map Image Cache</source>
        <translation>Caché de imágenes de mapas</translation>
    </message>
    <message>
        <source>Orthographic and Animated Map GIFs are cached on disk after their first download, so revisiting a map doesn't re-download it.</source>
        <translation>Los GIF del mapa ortográfico y del mapa animado se guardan en el disco tras la primera descarga, así que volver a abrir un mapa no lo descarga de nuevo.</translation>
    </message>
    <message>
        <source>Testing</source>
        <translation>Pruebas</translation>
    </message>
    <message>
        <source>Fabricates a fake eclipse reaching totality 75 seconds from now, lasting only 30 seconds, so the countdown display and spoken warnings above can be tried out quickly without waiting for a real one. Pick a different eclipse or location to return to real predictions.</source>
        <translation>Crea un eclipse ficticio que llega a la totalidad dentro de 75 segundos y dura solo 30 segundos, para probar rápidamente la cuenta atrás y los avisos hablados sin esperar a un eclipse real. Elige otro eclipse u otra ubicación para volver a las predicciones reales.</translation>
    </message>
    <message>
        <source>Simulate: 75 Seconds to Totality</source>
        <translation>Simular: 75 segundos para la totalidad</translation>
    </message>
    <message>
        <source>Return to Real Predictions</source>
        <translation>Volver a las predicciones reales</translation>
    </message>
    <message>
        <source>Add Location</source>
        <translation>Añadir ubicación</translation>
    </message>
    <message>
        <source>Eclipse</source>
        <translation>Eclipse</translation>
    </message>
    <message>
        <source>Partial Begins (C1)</source>
        <translation>Fase parcial: inicio (C1)</translation>
    </message>
    <message>
        <source>First Contact — the Moon's disk first touches the Sun's edge; the partial eclipse begins.</source>
        <translation>Primer contacto — el disco de la Luna toca por primera vez el borde del Sol; comienza el eclipse parcial.</translation>
    </message>
    <message>
        <source>Maximum Eclipse</source>
        <translation>Máximo del eclipse</translation>
    </message>
    <message>
        <source>Greatest Eclipse — the greatest fraction of the Sun's diameter is covered at this location.</source>
        <translation>Máximo del eclipse — en este lugar queda cubierta la mayor fracción del diámetro del Sol.</translation>
    </message>
    <message>
        <source>Greatest Eclipse — the Moon is closest to the center of the Sun's disk as seen from this location.</source>
        <translation>Máximo del eclipse — vista desde este lugar, la Luna está lo más cerca posible del centro del disco solar.</translation>
    </message>
    <message>
        <source>Partial Ends (C4)</source>
        <translation>Fase parcial: fin (C4)</translation>
    </message>
    <message>
        <source>Fourth Contact — the Moon's disk leaves the Sun's edge; the partial eclipse ends.</source>
        <translation>Cuarto contacto — el disco de la Luna abandona el borde del Sol; termina el eclipse parcial.</translation>
    </message>
    <message>
        <source>No eclipse data loaded.</source>
        <translation>No se han cargado datos de eclipses.</translation>
    </message>
    <message>
        <source>Times may be off by up to about ±5 seconds, due to uncertainty in Earth's rotation rate (Delta-T). This uncertainty grows for eclipses further in the future.</source>
        <translation>Los horarios pueden desviarse hasta unos ±5 segundos por la incertidumbre en la velocidad de rotación de la Tierra (Delta-T). Esta incertidumbre crece para los eclipses más lejanos en el futuro.</translation>
    </message>
    <message>
        <source>by Tamberlyn</source>
        <translation>de Tamberlyn</translation>
    </message>
    <message>
        <source>Simulated test eclipse — not a real prediction</source>
        <translation>Eclipse de prueba simulado — no es una predicción real</translation>
    </message>
    <message>
        <source>Orthographic Map</source>
        <translation>Mapa ortográfico</translation>
    </message>
    <message>
        <source>Animated Map</source>
        <translation>Mapa animado</translation>
    </message>
    <message>
        <source>Interactive Google Map</source>
        <translation>Mapa interactivo de Google</translation>
    </message>
    <message>
        <source>Switch to a recent location, or manage your recents</source>
        <translation>Cambia a una ubicación reciente o gestiona tus recientes</translation>
    </message>
    <message>
        <source>That map doesn't have a valid address.</source>
        <translation>Ese mapa no tiene una dirección válida.</translation>
    </message>
    <message>
        <source>Observing Location</source>
        <translation>Lugar de observación</translation>
    </message>
    <message>
        <source>Find by name</source>
        <translation>Buscar por nombre</translation>
    </message>
    <message>
        <source>e.g. Moorhead, Minnesota</source>
        <translation>p. ej. Moorhead, Minnesota</translation>
    </message>
    <message>
        <source>Fills in latitude, longitude, and, if the lookup succeeds, elevation. It's worth fine-tuning the exact spot afterward. The location arrow does the same from your device's current location.</source>
        <translation>Rellena la latitud, la longitud y, si la consulta tiene éxito, la altitud. Conviene afinar después el punto exacto. La flecha de ubicación hace lo mismo con la ubicación actual de tu dispositivo.</translation>
    </message>
    <message>
        <source>Recent Locations</source>
        <translation>Ubicaciones recientes</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>e.g. Backyard</source>
        <translation>p. ej. Jardín</translation>
    </message>
    <message>
        <source>Coordinate Format</source>
        <translation>Formato de coordenadas</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitud</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitud</translation>
    </message>
    <message>
        <source>Decimal degrees (N positive)</source>
        <translation>Grados decimales (N positivo)</translation>
    </message>
    <message>
        <source>Decimal degrees (E positive)</source>
        <translation>Grados decimales (E positivo)</translation>
    </message>
    <message>
        <source>deg</source>
        <translation>grad</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>seg</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Altitud</translation>
    </message>
    <message>
        <source>Meters above sea level</source>
        <translation>Metros sobre el nivel del mar</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <source>Close Window</source>
        <translation>Cerrar ventana</translation>
    </message>
    <message>
        <source>Quit Corvexa</source>
        <translation>Salir de Corvexa</translation>
    </message>
    <message>
        <source>map.downloading</source>
        <extracomment>%1 map title; spoken for the progress indicator of a map window</extracomment>
        <translation>Descargando «%1»…</translation>
    </message>
    <message>
        <source>map.zoomHelp</source>
        <translation>Ctrl+rueda, pellizcar o + y − amplían o reducen el mapa; arrastrar o las flechas lo desplazan; un doble clic o Ctrl+0 lo vuelven a ajustar a la ventana.</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferencias…</translation>
    </message>
    <message>
        <source>settings.writeFailed.title</source>
        <translation>No se pueden guardar los ajustes</translation>
    </message>
    <message>
        <source>settings.writeFailed.message</source>
        <translation>Corvexa no puede escribir su archivo de ajustes, así que los cambios que haga ahora se perderán al salir. Compruebe que el disco tiene espacio y que se puede escribir en la carpeta de ajustes.</translation>
    </message>
    <message>
        <source>content.accuracyNote</source>
        <extracomment>%1 ΔT with its uncertainty, e.g. 69.3 ± 0.1 s</extracomment>
        <translation>ΔT %1 para este eclipse: todos los horarios pueden desviarse en esa medida, porque la rotación de la Tierra no puede predecirse con exactitud. Las montañas y valles del borde de la Luna pueden adelantar o retrasar C2 y C3 uno o dos segundos.</translation>
    </message>
    <message>
        <source>Rehearsal of this eclipse — the clock runs as on the day</source>
        <translation>Ensayo de este eclipse — el reloj corre como el día del eclipse</translation>
    </message>
    <message>
        <source>Rehearse This Eclipse</source>
        <translation>Ensayar este eclipse</translation>
    </message>
    <message>
        <source>Export to Calendar…</source>
        <translation>Exportar al calendario…</translation>
    </message>
    <message>
        <source>Export to Calendar</source>
        <translation>Exportar al calendario</translation>
    </message>
    <message>
        <source>There is no eclipse at this location to export.</source>
        <translation>No hay ningún eclipse en este lugar que exportar.</translation>
    </message>
    <message>
        <source>calendarExport.failed</source>
        <extracomment>%1 file path, %2 reason</extracomment>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>calendarExport.filter</source>
        <translation>Archivos de calendario (*.ics)</translation>
    </message>
    <message>
        <source>announcer.filtersOff</source>
        <extracomment>spoken</extracomment>
        <translation>Fuera filtros</translation>
    </message>
    <message>
        <source>announcer.filtersOn</source>
        <extracomment>spoken</extracomment>
        <translation>Filtros puestos</translation>
    </message>
    <message>
        <source>clock.slow</source>
        <extracomment>%1 seconds</extracomment>
        <translation>El reloj va %1 s atrasado</translation>
    </message>
    <message>
        <source>clock.fast</source>
        <extracomment>%1 seconds</extracomment>
        <translation>El reloj va %1 s adelantado</translation>
    </message>
    <message>
        <source>clock.corrected</source>
        <translation> — cuentas atrás corregidas</translation>
    </message>
    <message>
        <source>clock.withinServer</source>
        <extracomment>%1 milliseconds</extracomment>
        <translation>Reloj a %1 ms del servidor de hora</translation>
    </message>
    <message>
        <source>clock.synchronized</source>
        <extracomment>%1 milliseconds</extracomment>
        <translation>Reloj sincronizado ±%1 ms</translation>
    </message>
    <message>
        <source>Clock not synchronized</source>
        <translation>Reloj no sincronizado</translation>
    </message>
    <message>
        <source>Counting down to the eclipse</source>
        <translation>Cuenta atrás del eclipse</translation>
    </message>
    <message>
        <source>Filter Prompts</source>
        <translation>Avisos de filtros</translation>
    </message>
    <message>
        <source>settings.filterPrompts.caption</source>
        <translation>Dice también «Fuera filtros» al comenzar la totalidad (C2) y «Filtros puestos» al terminar (C3).</translation>
    </message>
    <message>
        <source>summary.nearestTotality</source>
        <translation>Totalidad a %1 km al %2 (%3 en la línea central)</translation>
    </message>
    <message>
        <source>summary.nearestAnnularity</source>
        <translation>Anularidad a %1 km al %2 (%3 en la línea central)</translation>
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
        <translation>SSO</translation>
    </message>
    <message>
        <source>compass.SW</source>
        <translation>SO</translation>
    </message>
    <message>
        <source>compass.WSW</source>
        <translation>OSO</translation>
    </message>
    <message>
        <source>compass.W</source>
        <translation>O</translation>
    </message>
    <message>
        <source>compass.WNW</source>
        <translation>ONO</translation>
    </message>
    <message>
        <source>compass.NW</source>
        <translation>NO</translation>
    </message>
    <message>
        <source>compass.NNW</source>
        <translation>NNO</translation>
    </message>
    <message>
        <source>pathWindow.button</source>
        <translation>Trayectoria del eclipse</translation>
    </message>
    <message>
        <source>pathWindow.menu</source>
        <translation>Trayectoria del eclipse</translation>
    </message>
    <message>
        <source>pathWindow.title</source>
        <translation>Trayectoria del eclipse — %1</translation>
    </message>
    <message>
        <source>pathWindow.mapName</source>
        <translation>Mapa de la trayectoria del eclipse</translation>
    </message>
    <message>
        <source>pathWindow.mapTitle</source>
        <translation>Eclipse solar %1 del %2</translation>
    </message>
    <message>
        <source>pathWindow.kind.Total</source>
        <translation>total</translation>
    </message>
    <message>
        <source>pathWindow.kind.Annular</source>
        <translation>anular</translation>
    </message>
    <message>
        <source>pathWindow.kind.Hybrid</source>
        <translation>híbrido</translation>
    </message>
    <message>
        <source>pathWindow.kind.Partial</source>
        <translation>parcial</translation>
    </message>
    <message>
        <source>pathWindow.greatest</source>
        <translation>Máximo del eclipse</translation>
    </message>
    <message>
        <source>pathWindow.legend.central</source>
        <translation>Franja central</translation>
    </message>
    <message>
        <source>pathWindow.legend.partial</source>
        <translation>Límites del eclipse parcial</translation>
    </message>
    <message>
        <source>pathWindow.legend.contours</source>
        <translation>Magnitud 0,2, 0,4, 0,6, 0,8</translation>
    </message>
    <message>
        <source>pathWindow.legend.riseSet</source>
        <translation>Empieza o acaba al salir o ponerse el Sol</translation>
    </message>
    <message>
        <source>pathWindow.hint</source>
        <translation>La rueda o + y − acercan y alejan, arrastrar o las flechas desplazan, 0 muestra la Tierra entera. Doble clic en un lugar (o Intro para el centro) para observar desde allí.</translation>
    </message>
    <message>
        <source>pathWindow.description.central</source>
        <translation>La franja central va de %1 a las %2 UTC a %3 a las %4 UTC; el máximo del eclipse es en %5 a las %6 UTC y dura %7 en la línea central.</translation>
    </message>
    <message>
        <source>pathWindow.description.partial</source>
        <translation>Eclipse parcial: no hay franja central. Máximo del eclipse en %1 a las %2 UTC.</translation>
    </message>
    <message>
        <source>pathWindow.description.observer</source>
        <translation>Su lugar: %1 (%2).</translation>
    </message>
    <message>
        <source>pathWindow.description.inside</source>
        <translation>Su lugar está dentro de la franja central.</translation>
    </message>
    <message>
        <source>pathWindow.description.view</source>
        <translation>El mapa está centrado en %1 y abarca unos %2 km; muestra tierras, costas y fronteras, los límites del eclipse parcial y sus curvas de magnitud.</translation>
    </message>
    <message>
        <source>status.partial.beforeTotality</source>
        <extracomment>%1 time left</extracomment>
        <translation>Eclipse parcial — totalidad en %1</translation>
    </message>
    <message>
        <source>status.partial.beforeAnnularity</source>
        <extracomment>%1 time left</extracomment>
        <translation>Eclipse parcial — anularidad en %1</translation>
    </message>
    <message>
        <source>status.totality</source>
        <extracomment>%1 time left</extracomment>
        <translation>Totalidad — termina en %1</translation>
    </message>
    <message>
        <source>status.annularity</source>
        <extracomment>%1 time left</extracomment>
        <translation>Anularidad — termina en %1</translation>
    </message>
    <message>
        <source>status.partial.beforeMaximum</source>
        <extracomment>%1 time left</extracomment>
        <translation>Eclipse parcial — máximo en %1</translation>
    </message>
    <message>
        <source>status.partial.ending</source>
        <extracomment>%1 time left</extracomment>
        <translation>Eclipse parcial — termina en %1</translation>
    </message>
    <message>
        <source>status.over</source>
        <extracomment>%1 date</extracomment>
        <translation>Este eclipse ya terminó — %1</translation>
    </message>
    <message>
        <source>eclipseSelection.withView</source>
        <extracomment>%1 entry text, %2 what the place sees</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>eclipseSelection.totalHere</source>
        <translation>total aquí</translation>
    </message>
    <message>
        <source>eclipseSelection.annularHere</source>
        <translation>anular aquí</translation>
    </message>
    <message>
        <source>eclipseSelection.partialHere</source>
        <extracomment>%1 percent of the Sun's diameter</extracomment>
        <translation>parcial %1 %</translation>
    </message>
    <message>
        <source>eclipseSelection.notVisible</source>
        <translation>no visible</translation>
    </message>
    <message>
        <source>eclipseSelection.past</source>
        <translation>pasado</translation>
    </message>
    <message>
        <source>content.row.next</source>
        <translation>Próximo evento</translation>
    </message>
    <message>
        <source>content.row.past</source>
        <translation>Ya ocurrió</translation>
    </message>
    <message>
        <source>speech.failure.noAudioOutput</source>
        <translation>Los avisos hablados no se oirán: no se encontró ninguna salida de sonido. Conecta altavoces o auriculares, o elige una salida en los ajustes de sonido del escritorio.</translation>
    </message>
    <message>
        <source>speech.failure.audioOutputFailed</source>
        <translation>Los avisos hablados no se oirán: falló la salida de sonido. Revisa los ajustes de sonido del escritorio.</translation>
    </message>
    <message>
        <source>speech.failure.synthesisFailed</source>
        <translation>Los avisos hablados no se oirán: el motor de voz no pudo arrancar (¿está instalado el paquete espeak-ng-data?).</translation>
    </message>
    <message>
        <source>speech.sample.played</source>
        <translation>Se reprodujo la muestra. Si no oíste nada, revisa el volumen y la salida de sonido.</translation>
    </message>
    <message>
        <source>speech.sample.stopped</source>
        <translation>La muestra se interrumpió antes de terminar.</translation>
    </message>
    <message>
        <source>speech.sample.speaking</source>
        <translation>Reproduciendo una muestra…</translation>
    </message>
    <message>
        <source>awake.screenMayBlank</source>
        <translation>La pantalla podría apagarse durante el eclipse: el escritorio no dejó que Corvexa la mantuviera encendida. En los ajustes de energía del escritorio, desactiva el apagado de la pantalla y la suspensión automática para ese día.</translation>
    </message>
    <message>
        <source>clockPanel.title</source>
        <translation>Reloj del sistema</translation>
    </message>
    <message>
        <source>clockPanel.kernel.synchronized</source>
        <extracomment>%1 and %2 milliseconds</extracomment>
        <translation>Núcleo: sincronizado por un servicio de hora; error estimado ±%1 ms, como mucho ±%2 ms.</translation>
    </message>
    <message>
        <source>clockPanel.kernel.unsynchronized</source>
        <translation>Núcleo: no sincronizado; ningún servicio de hora mantiene el reloj en hora.</translation>
    </message>
    <message>
        <source>clockPanel.offset.slow</source>
        <extracomment>%1 server or receiver, %2 seconds</extracomment>
        <translation>Última medición frente a %1: este reloj va %2 s atrasado.</translation>
    </message>
    <message>
        <source>clockPanel.offset.fast</source>
        <extracomment>%1 server or receiver, %2 seconds</extracomment>
        <translation>Última medición frente a %1: este reloj va %2 s adelantado.</translation>
    </message>
    <message>
        <source>clockPanel.offset.within</source>
        <extracomment>%1 server or receiver, %2 milliseconds</extracomment>
        <translation>Última medición frente a %1: este reloj no se desvía más de %2 ms.</translation>
    </message>
    <message>
        <source>clockPanel.offset.failed</source>
        <extracomment>%1 server or receiver, %2 reason</extracomment>
        <translation>La última medición frente a %1 falló: %2</translation>
    </message>
    <message>
        <source>clockPanel.noServer</source>
        <translation>No hay ningún servidor de hora, así que no se ha medido nada por la red.</translation>
    </message>
    <message>
        <source>clockPanel.meaning.unsynchronized</source>
        <translation>«No sincronizado» significa que nada mantiene el reloj de este ordenador en la hora exacta: puede desviarse segundos o más, y con él las cuentas atrás y los avisos hablados.</translation>
    </message>
    <message>
        <source>clockPanel.meaning.offset</source>
        <translation>Las cuentas atrás y los avisos hablados siguen este reloj, así que se desvían lo mismo. Haz que se corrijan con la desviación medida (abajo) o pon el reloj en hora.</translation>
    </message>
    <message>
        <source>clockPanel.meaning.corrected</source>
        <translation>Las cuentas atrás y los avisos hablados se corrigen con la desviación medida; el reloj del sistema sigue desviado.</translation>
    </message>
    <message>
        <source>clockPanel.meaning.good</source>
        <translation>El reloj es fiable: las cuentas atrás y los avisos hablados son exactos a una fracción de segundo.</translation>
    </message>
    <message>
        <source>clockPanel.fix</source>
        <translation>Para ponerlo en hora en Debian, ejecuta estas órdenes en un terminal (la primera solo si falta el servicio de hora), o escribe abajo un servidor de hora y vuelve a comprobar.</translation>
    </message>
    <message>
        <source>clockPanel.server</source>
        <translation>Servidor de hora:</translation>
    </message>
    <message>
        <source>clockPanel.correct</source>
        <translation>Corregir las cuentas atrás con la desviación medida</translation>
    </message>
    <message>
        <source>clockPanel.checking</source>
        <translation>Comprobando…</translation>
    </message>
    <message>
        <source>field.night</source>
        <translation>Paleta nocturna</translation>
    </message>
    <message>
        <source>field.leave</source>
        <translation>Salir (Esc)</translation>
    </message>
    <message>
        <source>field.noEclipseHere</source>
        <translation>Este eclipse no se ve desde aquí</translation>
    </message>
    <message>
        <source>field.then</source>
        <extracomment>%1 event, %2 time left</extracomment>
        <translation>Después: %1 en %2</translation>
    </message>
    <message>
        <source>field.times</source>
        <extracomment>%1 local time, %2 UTC time</extracomment>
        <translation>Local %1 · UTC %2</translation>
    </message>
    <message>
        <source>Field Display</source>
        <translation>Vista de campo</translation>
    </message>
    <message>
        <source>Test Spoken Warnings</source>
        <translation>Probar los avisos hablados</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Comprobar ahora</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>sequence.error.at</source>
        <extracomment>%1 file, %2 line, %3 column, %4 message</extracomment>
        <translation>%1:%2:%3: %4</translation>
    </message>
    <message>
        <source>sequence.error.notText</source>
        <translation>esto no es texto (bytes que no son UTF-8, o caracteres de control)</translation>
    </message>
    <message>
        <source>sequence.error.lineTooLong</source>
        <extracomment>%1 characters</extracomment>
        <translation>la línea tiene más de %1 caracteres</translation>
    </message>
    <message>
        <source>sequence.error.unterminatedQuote</source>
        <translation>las comillas no se cierran</translation>
    </message>
    <message>
        <source>sequence.error.unknownCommand</source>
        <extracomment>%1 word</extracomment>
        <translation>orden desconocida «%1» (take_picture, take_burst, take_bracket, voice_prompt, sync_cameras, for, endfor)</translation>
    </message>
    <message>
        <source>sequence.error.fieldCount</source>
        <extracomment>%1 number</extracomment>
        <translation>esta orden lleva %1 campos separados por comas</translation>
    </message>
    <message>
        <source>sequence.error.badReference</source>
        <extracomment>%1 text</extracomment>
        <translation>«%1» no es una referencia (C1, C2, MAX, C3, C4, sunrise, sunset, o (VAR) dentro de un bucle)</translation>
    </message>
    <message>
        <source>sequence.error.loopVariableOutsideLoop</source>
        <translation>(VAR) solo existe entre for y endfor</translation>
    </message>
    <message>
        <source>sequence.error.fixedTimeInLoop</source>
        <translation>entre for y endfor, las órdenes se miden desde (VAR)</translation>
    </message>
    <message>
        <source>sequence.error.badSign</source>
        <extracomment>%1 text</extracomment>
        <translation>el signo es + o -, no «%1»</translation>
    </message>
    <message>
        <source>sequence.error.badOffset</source>
        <extracomment>%1 text</extracomment>
        <translation>«%1» no es un desfase (H:MM:SS o H:MM:SS.s)</translation>
    </message>
    <message>
        <source>sequence.error.missingCamera</source>
        <translation>falta la cámara</translation>
    </message>
    <message>
        <source>sequence.error.badShutter</source>
        <extracomment>%1 text</extracomment>
        <translation>«%1» no es un tiempo de exposición (1/1250, 0.5 o 2)</translation>
    </message>
    <message>
        <source>sequence.error.badAperture</source>
        <extracomment>%1 text</extracomment>
        <translation>«%1» no es una apertura (5.6 u 8)</translation>
    </message>
    <message>
        <source>sequence.error.badIso</source>
        <extracomment>%1 text</extracomment>
        <translation>«%1» no es un valor ISO (100, 400, 1600)</translation>
    </message>
    <message>
        <source>sequence.error.badDuration</source>
        <extracomment>%1 text</extracomment>
        <translation>«%1» no es una duración de ráfaga en segundos (hasta 600)</translation>
    </message>
    <message>
        <source>sequence.error.badBracketSteps</source>
        <extracomment>%1 text</extracomment>
        <translation>«%1» no es un paso de horquillado (como "+/- 1 2/3", como mucho 5)</translation>
    </message>
    <message>
        <source>sequence.error.badVoicePrompt</source>
        <extracomment>%1 text</extracomment>
        <translation>«%1» no es un aviso de voz (C2_IN_10_SECONDS, C3_PLUS_1_MINUTE, MAX, FILTERS_OFF, FILTERS_ON)</translation>
    </message>
    <message>
        <source>sequence.error.badInterval</source>
        <extracomment>%1 text</extracomment>
        <translation>«%1» no es un intervalo en segundos</translation>
    </message>
    <message>
        <source>sequence.error.nestedLoop</source>
        <translation>un bucle no puede empezar dentro de otro</translation>
    </message>
    <message>
        <source>sequence.error.endforWithoutFor</source>
        <translation>endfor sin for</translation>
    </message>
    <message>
        <source>sequence.error.forWithoutEndfor</source>
        <translation>este bucle no tiene endfor</translation>
    </message>
    <message>
        <source>sequence.error.referenceUnavailable</source>
        <extracomment>%1 reference</extracomment>
        <translation>en este lugar no hay %1</translation>
    </message>
    <message>
        <source>sequence.error.loopTooLong</source>
        <extracomment>%1 number</extracomment>
        <translation>el bucle se repetiría más de %1 veces</translation>
    </message>
    <message>
        <source>sequence.error.tooManyCommands</source>
        <extracomment>%1 number</extracomment>
        <translation>la secuencia tendría más de %1 órdenes</translation>
    </message>
    <message>
        <source>sequence.noEclipse</source>
        <translation>En este lugar no hay eclipse con el que cronometrar la secuencia.</translation>
    </message>
    <message>
        <source>sequence.unreadable</source>
        <extracomment>%1 file, %2 reason</extracomment>
        <translation>%1: no se puede leer el archivo (%2)</translation>
    </message>
    <message>
        <source>sequence.tooLarge</source>
        <extracomment>%1 file, %2 kilobytes</extracomment>
        <translation>%1: el archivo pasa de %2 KB; una secuencia es un texto corto</translation>
    </message>
    <message>
        <source>sequence.warning.tooFast</source>
        <extracomment>%1 seconds</extracomment>
        <translation>llega %1 s antes de que la cámara pueda seguir</translation>
    </message>
    <message>
        <source>sequence.warning.sunBelowHorizon</source>
        <extracomment>%1 degrees</extracomment>
        <translation>el Sol está bajo el horizonte (%1°)</translation>
    </message>
    <message>
        <source>sequence.warning.partialWithoutFilter</source>
        <translation>fase parcial sin filtro: ningún aviso FILTERS_ON desde que se quitó</translation>
    </message>
    <message>
        <source>sequence.warning.beforeSecondContact</source>
        <extracomment>%1 seconds</extracomment>
        <translation>foto de la totalidad %1 s antes del segundo contacto</translation>
    </message>
    <message>
        <source>sequence.warning.afterThirdContact</source>
        <extracomment>%1 seconds</extracomment>
        <translation>foto de la totalidad aún expuesta %1 s después del tercer contacto</translation>
    </message>
    <message>
        <source>sequence.warning.beforeEclipse</source>
        <translation>más de una hora antes del primer contacto</translation>
    </message>
    <message>
        <source>sequence.warning.afterEclipse</source>
        <translation>más de una hora después del último contacto</translation>
    </message>
    <message>
        <source>sequence.warning.promptEarly</source>
        <extracomment>%1 seconds</extracomment>
        <translation>se dice %1 s antes de lo que anuncia</translation>
    </message>
    <message>
        <source>sequence.warning.promptLate</source>
        <extracomment>%1 seconds</extracomment>
        <translation>se dice %1 s después de lo que anuncia</translation>
    </message>
    <message>
        <source>sequence.warning.cameraStandIn</source>
        <extracomment>%1 name in the file, %2 camera</extracomment>
        <translation>«%1» la hace %2, la única cámara conectada</translation>
    </message>
    <message>
        <source>sequence.voice.c1</source>
        <translation>Primer contacto</translation>
    </message>
    <message>
        <source>sequence.voice.c2</source>
        <translation>Segundo contacto</translation>
    </message>
    <message>
        <source>sequence.voice.maximum</source>
        <translation>Máximo del eclipse</translation>
    </message>
    <message>
        <source>sequence.voice.c3</source>
        <translation>Tercer contacto</translation>
    </message>
    <message>
        <source>sequence.voice.c4</source>
        <translation>Cuarto contacto</translation>
    </message>
    <message>
        <source>sequence.voice.sunrise</source>
        <translation>Salida del Sol</translation>
    </message>
    <message>
        <source>sequence.voice.sunset</source>
        <translation>Puesta del Sol</translation>
    </message>
    <message>
        <source>sequence.voice.in</source>
        <extracomment>%1 event, %2 amount</extracomment>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>sequence.voice.plus</source>
        <extracomment>%1 event, %2 amount</extracomment>
        <translation>%1 más %2</translation>
    </message>
    <message>
        <source>sequence.voice.second</source>
        <extracomment>%1 number</extracomment>
        <translation>%1 segundo</translation>
    </message>
    <message>
        <source>sequence.voice.seconds</source>
        <extracomment>%1 number</extracomment>
        <translation>%1 segundos</translation>
    </message>
    <message>
        <source>sequence.voice.minute</source>
        <extracomment>%1 number</extracomment>
        <translation>%1 minuto</translation>
    </message>
    <message>
        <source>sequence.voice.minutes</source>
        <extracomment>%1 number</extracomment>
        <translation>%1 minutos</translation>
    </message>
    <message>
        <source>sequence.voice.hour</source>
        <extracomment>%1 number</extracomment>
        <translation>%1 hora</translation>
    </message>
    <message>
        <source>sequence.voice.hours</source>
        <extracomment>%1 number</extracomment>
        <translation>%1 horas</translation>
    </message>
    <message>
        <source>sequence.shotOf</source>
        <extracomment>%1 shot, %2 shots</extracomment>
        <translation>(%1 de %2)</translation>
    </message>
    <message>
        <source>sequence.checkSummary</source>
        <extracomment>%1 commands, %2 warnings</extracomment>
        <translation>Órdenes: %1; advertencias: %2</translation>
    </message>
    <message>
        <source>sequence.runSummary</source>
        <extracomment>%1 problems, %2 log file</extracomment>
        <translation>Fallidas o saltadas durante la ejecución: %1; registro: %2</translation>
    </message>
    <message>
        <source>sequence.next</source>
        <extracomment>%1 line, %2 command, %3 countdown</extracomment>
        <translation>Siguiente: línea %1 %2 %3</translation>
    </message>
    <message>
        <source>sequence.window.fileFilter</source>
        <extracomment>file dialog filter: keep the patterns</extracomment>
        <translation>Archivos de secuencia (*.txt *.seq);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>sequence.window.addressPrompt</source>
        <translation>La dirección de red de la cámara, ptpip:HOST o ptpip:HOST:PUERTO (PTP/IP; puerto 15740 si no se indica):</translation>
    </message>
    <message>
        <source>sequence.window.badAddress</source>
        <extracomment>%1 text</extracomment>
        <translation>«%1» no es una dirección de cámara. Indique ptpip: y una dirección IPv4, y si acaso un puerto: ptpip:192.168.1.20 o ptpip:192.168.1.20:15740.</translation>
    </message>
    <message>
        <source>sequence.window.noFile</source>
        <translation>No hay ningún archivo de secuencia abierto.</translation>
    </message>
    <message>
        <source>sequence.window.aliasTip</source>
        <translation>Un nombre propio para esta cámara; los archivos de secuencia pueden usarlo en lugar del modelo.</translation>
    </message>
    <message>
        <source>sequence.window.notConnected</source>
        <extracomment>%1 reason</extracomment>
        <translation>Sin conexión: %1</translation>
    </message>
    <message>
        <source>sequence.window.rehearsing</source>
        <translation>Ensayo —</translation>
    </message>
    <message>
        <source>sequence.window.finished</source>
        <extracomment>%1 number</extracomment>
        <translation>La secuencia ha terminado; fallidas o saltadas: %1.</translation>
    </message>
    <message>
        <source>sequence.window.cannotRun</source>
        <translation>Esta secuencia no puede ejecutarse: el registro de abajo dice qué falla.</translation>
    </message>
    <message>
        <source>sequence.window.noCameras</source>
        <translation>No hay ninguna cámara conectada: se saltarán todas las fotos. ¿Empezar de todos modos?</translation>
    </message>
    <message>
        <source>sequence.window.rehearsalEnded</source>
        <translation>El reloj de ensayo terminó, así que la secuencia se detuvo.</translation>
    </message>
    <message>
        <source>sequence.window.placeChanged</source>
        <translation>El lugar o el eclipse cambió, así que la secuencia se detuvo.</translation>
    </message>
    <message>
        <source>sequence.window.stopQuestion</source>
        <translation>¿Detener la secuencia de cámara? Las órdenes que faltan no se ejecutarán.</translation>
    </message>
    <message>
        <source>sequence.window.closeQuestion</source>
        <translation>Hay una secuencia de cámara en marcha. Cerrar esta ventana la detiene.</translation>
    </message>
    <message>
        <source>sequence.window.quitQuestion</source>
        <translation>Hay una secuencia de cámara en marcha. Salir de Corvexa la detiene.</translation>
    </message>
    <message>
        <source>sequence.result.ok</source>
        <translation>hecha</translation>
    </message>
    <message>
        <source>sequence.result.skipped</source>
        <translation>saltada</translation>
    </message>
    <message>
        <source>sequence.result.failed</source>
        <translation>fallida</translation>
    </message>
    <message>
        <source>sequence.result.pending</source>
        <translation>en espera</translation>
    </message>
    <message>
        <source>Running a camera sequence</source>
        <translation>Ejecutando una secuencia de cámara</translation>
    </message>
    <message>
        <source>Open Camera Sequence</source>
        <translation>Abrir secuencia de cámara</translation>
    </message>
    <message>
        <source>Open Camera Sequence…</source>
        <translation>Abrir secuencia de cámara…</translation>
    </message>
    <message>
        <source>Add Network Camera</source>
        <translation>Añadir cámara de red</translation>
    </message>
    <message>
        <source>Add Network Camera…</source>
        <translation>Añadir cámara de red…</translation>
    </message>
    <message>
        <source>Camera Sequence</source>
        <translation>Secuencia de cámara</translation>
    </message>
    <message>
        <source>Open…</source>
        <translation>Abrir…</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Órdenes</translation>
    </message>
    <message>
        <source>Cameras</source>
        <translation>Cámaras</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batería</translation>
    </message>
    <message>
        <source>Free Shots</source>
        <translation>Fotos libres</translation>
    </message>
    <message>
        <source>Last Result</source>
        <translation>Último resultado</translation>
    </message>
    <message>
        <source>Detect Cameras</source>
        <translation>Buscar cámaras</translation>
    </message>
    <message>
        <source>Remove Camera</source>
        <translation>Quitar cámara</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Rehearse</source>
        <translation>Ensayar</translation>
    </message>
    <message>
        <source>From the First Command</source>
        <translation>Desde la primera orden</translation>
    </message>
    <message>
        <source>From Three Minutes Before Totality</source>
        <translation>Desde tres minutos antes de la totalidad</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Stop the Sequence</source>
        <translation>Detener la secuencia</translation>
    </message>
    <message>
        <source>Keep Running</source>
        <translation>Seguir</translation>
    </message>
    <message>
        <source>pathExport.path</source>
        <translation>Exportar trayectoria…</translation>
    </message>
    <message>
        <source>pathExport.nearest</source>
        <translation>Exportar la totalidad más cercana…</translation>
    </message>
    <message>
        <source>pathExport.filter.kml</source>
        <translation>KML para Google Earth y Marble (*.kml)</translation>
    </message>
    <message>
        <source>pathExport.filter.geojson</source>
        <translation>GeoJSON (*.geojson)</translation>
    </message>
    <message>
        <source>pathExport.filter.gpx</source>
        <translation>Puntos de paso GPX (*.gpx)</translation>
    </message>
    <message>
        <source>pathExport.failed</source>
        <extracomment>%1 file path, %2 reason</extracomment>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>pathExport.nearestTitle</source>
        <extracomment>%1 eclipse date, %2 place name</extracomment>
        <translation>Eclipse del %1 desde %2</translation>
    </message>
    <message>
        <source>pathExport.totality</source>
        <extracomment>GPX waypoint name, before distance and direction</extracomment>
        <translation>Totalidad</translation>
    </message>
    <message>
        <source>pathExport.annularity</source>
        <extracomment>GPX waypoint name, before distance and direction</extracomment>
        <translation>Anularidad</translation>
    </message>
    <message>
        <source>pathExport.centreLine</source>
        <extracomment>GPX waypoint name, before distance and direction</extracomment>
        <translation>Línea central</translation>
    </message>
    <message>
        <source>pathExport.timeMarks</source>
        <translation>Hora en la línea central (UTC)</translation>
    </message>
    <message>
        <source>pathExport.curve.centralLine</source>
        <translation>Línea central</translation>
    </message>
    <message>
        <source>pathExport.curve.northLimit</source>
        <translation>Límite norte de la franja central</translation>
    </message>
    <message>
        <source>pathExport.curve.southLimit</source>
        <translation>Límite sur de la franja central</translation>
    </message>
    <message>
        <source>pathExport.curve.partialNorthLimit</source>
        <translation>Límite norte del eclipse parcial</translation>
    </message>
    <message>
        <source>pathExport.curve.partialSouthLimit</source>
        <translation>Límite sur del eclipse parcial</translation>
    </message>
    <message>
        <source>pathExport.curve.riseSetLimit</source>
        <translation>El eclipse empieza o acaba al salir o ponerse el Sol</translation>
    </message>
    <message>
        <source>pathExport.curve.maximumAtHorizon</source>
        <translation>Máximo del eclipse al salir o ponerse el Sol</translation>
    </message>
    <message>
        <source>pathWindow.legend.centreLine</source>
        <extracomment>%1 time-zone abbreviation of the place, e.g. CDT</extracomment>
        <translation>Línea central, horas en %1</translation>
    </message>
    <message>
        <source>pathWindow.legend.horizon</source>
        <translation>Máximo del eclipse al salir o ponerse el Sol</translation>
    </message>
    <message>
        <source>pathWindow.legend.observer</source>
        <translation>Su lugar</translation>
    </message>
    <message>
        <source>pathWindow.legend.nearest</source>
        <translation>Punto más cercano de la franja central</translation>
    </message>
    <message>
        <source>pathWindow.legend.places</source>
        <translation>Pueblos y ciudades</translation>
    </message>
    <message>
        <source>pathWindow.description.labels</source>
        <extracomment>%1 the texts drawn on the map, separated by commas</extracomment>
        <translation>Rótulos del mapa: %1.</translation>
    </message>
    <message>
        <source>calendar.summary.sunBelowHorizon</source>
        <extracomment>%1 the event's summary</extracomment>
        <translation>%1 — Sol bajo el horizonte</translation>
    </message>
    <message>
        <source>clock.problem.failed</source>
        <extracomment>%1 time server or GPS receiver</extracomment>
        <translation>No se pudo comprobar el reloj con %1</translation>
    </message>
    <message>
        <source>clock.problem.noAnswer</source>
        <extracomment>%1 time server or GPS receiver</extracomment>
        <translation>Sin respuesta de %1</translation>
    </message>
    <message>
        <source>clock.problem.notSynchronized</source>
        <extracomment>%1 time server</extracomment>
        <translation>El servidor de hora %1 no está sincronizado</translation>
    </message>
    <message>
        <source>clock.problem.implausibleOffset</source>
        <extracomment>%1 time server or GPS receiver, %2 seconds</extracomment>
        <translation>%1 dio una hora desviada %2 s: inverosímil, no se usa</translation>
    </message>
    <message>
        <source>clock.problem.implausibleRoundTrip</source>
        <extracomment>%1 time server, %2 seconds</extracomment>
        <translation>%1 respondió con un tiempo de ida y vuelta de %2 s: inverosímil, no se usa</translation>
    </message>
    <message>
        <source>location.search.matches</source>
        <translation>Lugares que coinciden con la búsqueda</translation>
    </message>
    <message>
        <source>location.elevation.unknown</source>
        <translation>No se conoce la altitud de este lugar; escríbala en metros.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>settings.mapCache.confirm.title</source>
        <translation>¿Borrar los mapas guardados?</translation>
    </message>
    <message>
        <source>settings.mapCache.confirm.message</source>
        <extracomment>%1 cache size, e.g. 2,345 KB</extracomment>
        <translation>Los mapas descargados hasta ahora (%1) se borran de este ordenador. Sin conexión a la red, por ejemplo en el lugar del eclipse, no se pueden volver a descargar.</translation>
    </message>
    <message>
        <source>settings.mapCache.confirm.delete</source>
        <translation>Borrar mapas</translation>
    </message>
</context>
</TS>
