<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>TamberlynUI</name>
    <message>
        <source>appearance.title</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>appearance.system</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>appearance.light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>appearance.dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>appearance.help</source>
        <extracomment>%1 title of the current appearance</extracomment>
        <translation>Apariencia: %1</translation>
    </message>
    <message>
        <source>default.badge</source>
        <translation>Predeterminada</translation>
    </message>
    <message>
        <source>default.inUse</source>
        <translation>En uso</translation>
    </message>
    <message>
        <source>default.makeRow</source>
        <translation>Hacer predeterminada</translation>
    </message>
    <message>
        <source>default.makeThis</source>
        <translation>Hacer predeterminada esta ubicación</translation>
    </message>
    <message>
        <source>default.useCurrent</source>
        <translation>Usar la ubicación actual al iniciar</translation>
    </message>
    <message>
        <source>default.clear</source>
        <translation>Quitar la ubicación predeterminada</translation>
    </message>
    <message>
        <source>currentLocation.title</source>
        <translation>Ubicación actual</translation>
    </message>
    <message>
        <source>currentLocation.subtitle</source>
        <translation>La posición de tu dispositivo, obtenida al iniciar la aplicación</translation>
    </message>
    <message>
        <source>menu.location</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>recents.title</source>
        <translation>Ubicaciones recientes</translation>
    </message>
    <message>
        <source>recents.menu.use</source>
        <translation>Usar esta ubicación</translation>
    </message>
    <message>
        <source>recents.menu.openNew</source>
        <translation>Abrir en una ventana nueva</translation>
    </message>
    <message>
        <source>recents.menu.edit</source>
        <translation>Editar…</translation>
    </message>
    <message>
        <source>recents.row.use.help</source>
        <translation>Usar esta ubicación</translation>
    </message>
    <message>
        <source>recents.row.openNew.help</source>
        <translation>Abrir esta ubicación en una ventana nueva</translation>
    </message>
    <message>
        <source>recents.row.edit.help</source>
        <translation>Editar esta ubicación</translation>
    </message>
    <message>
        <source>recents.empty.title</source>
        <translation>No hay ubicaciones recientes</translation>
    </message>
    <message>
        <source>recents.empty.hint</source>
        <translation>Las ubicaciones que uses aparecerán aquí.</translation>
    </message>
    <message>
        <source>recents.remove.title</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>recents.remove.help</source>
        <translation>Eliminar la ubicación seleccionada</translation>
    </message>
    <message>
        <source>recents.add.title</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>recents.add.help</source>
        <translation>Añadir una ubicación</translation>
    </message>
    <message>
        <source>recents.clear.title</source>
        <translation>Borrar todo</translation>
    </message>
    <message>
        <source>recents.clear.help</source>
        <translation>Eliminar todas las ubicaciones recientes</translation>
    </message>
    <message>
        <source>recents.clear.dialog</source>
        <translation>¿Borrar todas las ubicaciones recientes?</translation>
    </message>
    <message>
        <source>recents.clear.cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>recents.none</source>
        <translation>Sin ubicaciones recientes</translation>
    </message>
    <message>
        <source>recents.manage</source>
        <translation>Gestionar recientes…</translation>
    </message>
    <message>
        <source>refine.title</source>
        <extracomment>%1 name of the existing entry</extracomment>
        <translation>¿Ajustar «%1»?</translation>
    </message>
    <message>
        <source>refine.message</source>
        <extracomment>%1 name of the existing entry, %2 distance in whole metres</extracomment>
        <translation>Este lugar está a %2 m de «%1». ¿Quieres ajustar esa entrada con las nuevas coordenadas o guardar este lugar como una ubicación aparte?</translation>
    </message>
    <message>
        <source>refine.refine</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>refine.separately</source>
        <translation>Guardar aparte</translation>
    </message>
    <message>
        <source>refine.cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>splash.byline</source>
        <translation>de Tamberlyn</translation>
    </message>
    <message>
        <source>help.item.locationArrow</source>
        <translation>Busca tu posición actual y la usa como lugar de observación.</translation>
    </message>
    <message>
        <source>help.item.locationPin</source>
        <translation>Abre la hoja de ubicación, donde puedes escribir coordenadas o buscar un lugar por su nombre.</translation>
    </message>
    <message>
        <source>help.item.recents</source>
        <translation>Cambia a una ubicación usada recientemente o abre la lista para gestionarlas.</translation>
    </message>
    <message>
        <source>help.item.appearance</source>
        <translation>Elige una apariencia clara u oscura, o sigue la del sistema.</translation>
    </message>
    <message>
        <source>help.item.settings</source>
        <translation>Abre las preferencias.</translation>
    </message>
    <message>
        <source>help.item.help</source>
        <translation>Muestra este resumen de los botones de la barra de herramientas.</translation>
    </message>
    <message>
        <source>help.button</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>help.toolbar.heading</source>
        <translation>Botones de la barra de herramientas</translation>
    </message>
    <message>
        <source>help.toolbar.intro</source>
        <translation>Cada botón de la barra de herramientas y lo que hace.</translation>
    </message>
    <message>
        <source>help.menuItem</source>
        <extracomment>%1 application name</extracomment>
        <translation>Ayuda de la barra de herramientas de %1</translation>
    </message>
    <message>
        <source>help.homepage</source>
        <extracomment>%1 application name</extracomment>
        <translation>Sitio web de %1</translation>
    </message>
    <message>
        <source>help.group</source>
        <translation>Sitio web de Tamberlyn</translation>
    </message>
    <message>
        <source>toolbar.settings</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>about.menuItem</source>
        <extracomment>%1 application name</extracomment>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>about.heading</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>about.copyright</source>
        <extracomment>markdown</extracomment>
        <translation>© Tamberlyn. Todos los derechos reservados.</translation>
    </message>
    <message>
        <source>about.acknowledgementsTitle</source>
        <translation>Agradecimientos</translation>
    </message>
    <message>
        <source>update.menu</source>
        <translation>Buscar actualizaciones…</translation>
    </message>
    <message>
        <source>update.current.title</source>
        <extracomment>%1 application name</extracomment>
        <translation>%1 está al día</translation>
    </message>
    <message>
        <source>update.current.message</source>
        <extracomment>%1 installed version, e.g. 2.1 (57)</extracomment>
        <translation>Tienes la versión más reciente, %1.</translation>
    </message>
    <message>
        <source>update.ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>update.available.title</source>
        <extracomment>%1 application name</extracomment>
        <translation>Hay una nueva versión de %1</translation>
    </message>
    <message>
        <source>update.available.message</source>
        <extracomment>%1 installed version, %2 published version</extracomment>
        <translation>Tienes la versión %1. La versión %2 está disponible en el sitio web de Tamberlyn.</translation>
    </message>
    <message>
        <source>update.available.download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>update.available.later</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>update.failed.title</source>
        <translation>No se han podido buscar actualizaciones</translation>
    </message>
    <message>
        <source>update.failed.unreadable</source>
        <translation>No se ha podido leer la información de la versión. Inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>update.failed.network</source>
        <translation>No se ha podido contactar con el servidor de actualizaciones. Comprueba la conexión a la red y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>update.failed.http</source>
        <extracomment>%1 HTTP status code</extracomment>
        <translation>El servidor de actualizaciones respondió con un error (HTTP %1). Inténtalo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>Tamberlyn</source>
        <extracomment>accessibility label of the maker's logo</extracomment>
        <translation>Tamberlyn</translation>
    </message>
</context>
</TS>
