<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TamberlynUI</name>
    <message>
        <source>appearance.title</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>appearance.system</source>
        <translation>System</translation>
    </message>
    <message>
        <source>appearance.light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>appearance.dark</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>appearance.help</source>
        <extracomment>%1 title of the current appearance</extracomment>
        <translation>Appearance: %1</translation>
    </message>
    <message>
        <source>default.badge</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>default.inUse</source>
        <translation>In Use</translation>
    </message>
    <message>
        <source>default.makeRow</source>
        <translation>Make Default</translation>
    </message>
    <message>
        <source>default.makeThis</source>
        <translation>Make This Location the Default</translation>
    </message>
    <message>
        <source>default.useCurrent</source>
        <translation>Use Current Location at Launch</translation>
    </message>
    <message>
        <source>default.clear</source>
        <translation>Clear Default Location</translation>
    </message>
    <message>
        <source>currentLocation.title</source>
        <translation>Current Location</translation>
    </message>
    <message>
        <source>currentLocation.subtitle</source>
        <translation>Your device's position, found when the app starts</translation>
    </message>
    <message>
        <source>menu.location</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>recents.title</source>
        <translation>Recent Locations</translation>
    </message>
    <message>
        <source>recents.menu.use</source>
        <translation>Use This Location</translation>
    </message>
    <message>
        <source>recents.menu.openNew</source>
        <translation>Open in New Window</translation>
    </message>
    <message>
        <source>recents.menu.edit</source>
        <translation>Edit…</translation>
    </message>
    <message>
        <source>recents.row.use.help</source>
        <translation>Use this location</translation>
    </message>
    <message>
        <source>recents.row.openNew.help</source>
        <translation>Open this location in a new window</translation>
    </message>
    <message>
        <source>recents.row.edit.help</source>
        <translation>Edit this location</translation>
    </message>
    <message>
        <source>recents.empty.title</source>
        <translation>No Recent Locations</translation>
    </message>
    <message>
        <source>recents.empty.hint</source>
        <translation>Locations you use appear here.</translation>
    </message>
    <message>
        <source>recents.remove.title</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>recents.remove.help</source>
        <translation>Remove the selected location</translation>
    </message>
    <message>
        <source>recents.add.title</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>recents.add.help</source>
        <translation>Add a location</translation>
    </message>
    <message>
        <source>recents.clear.title</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>recents.clear.help</source>
        <translation>Remove all recent locations</translation>
    </message>
    <message>
        <source>recents.clear.dialog</source>
        <translation>Clear all recent locations?</translation>
    </message>
    <message>
        <source>recents.clear.cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>recents.none</source>
        <translation>No Recent Locations</translation>
    </message>
    <message>
        <source>recents.manage</source>
        <translation>Manage Recents…</translation>
    </message>
    <message>
        <source>refine.title</source>
        <extracomment>%1 name of the existing entry</extracomment>
        <translation>Refine “%1”?</translation>
    </message>
    <message>
        <source>refine.message</source>
        <extracomment>%1 name of the existing entry, %2 distance in whole metres</extracomment>
        <translation>This place is %2 m from “%1”. Refine that entry with the new coordinates, or save this place as a separate location?</translation>
    </message>
    <message>
        <source>refine.refine</source>
        <translation>Refine</translation>
    </message>
    <message>
        <source>refine.separately</source>
        <translation>Save Separately</translation>
    </message>
    <message>
        <source>refine.cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>splash.byline</source>
        <translation>by Tamberlyn</translation>
    </message>
    <message>
        <source>help.item.locationArrow</source>
        <translation>Finds your current position and uses it as the observing location.</translation>
    </message>
    <message>
        <source>help.item.locationPin</source>
        <translation>Opens the location sheet, where you type coordinates or search for a place by name.</translation>
    </message>
    <message>
        <source>help.item.recents</source>
        <translation>Switches to a recently used location, or opens the list to manage them.</translation>
    </message>
    <message>
        <source>help.item.appearance</source>
        <translation>Chooses a light or dark appearance, or follows the system.</translation>
    </message>
    <message>
        <source>help.item.settings</source>
        <translation>Opens Preferences.</translation>
    </message>
    <message>
        <source>help.item.help</source>
        <translation>Shows this overview of the toolbar buttons.</translation>
    </message>
    <message>
        <source>help.button</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>help.toolbar.heading</source>
        <translation>Toolbar Buttons</translation>
    </message>
    <message>
        <source>help.toolbar.intro</source>
        <translation>Each button of the toolbar, and what it does.</translation>
    </message>
    <message>
        <source>help.menuItem</source>
        <extracomment>%1 application name</extracomment>
        <translation>%1 Toolbar Help</translation>
    </message>
    <message>
        <source>help.homepage</source>
        <extracomment>%1 application name</extracomment>
        <translation>%1 Website</translation>
    </message>
    <message>
        <source>help.group</source>
        <translation>Tamberlyn Website</translation>
    </message>
    <message>
        <source>toolbar.settings</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>about.menuItem</source>
        <extracomment>%1 application name</extracomment>
        <translation>About %1</translation>
    </message>
    <message>
        <source>about.heading</source>
        <translation>About</translation>
    </message>
    <message>
        <source>about.copyright</source>
        <extracomment>markdown</extracomment>
        <translation>© Tamberlyn. All rights reserved.</translation>
    </message>
    <message>
        <source>about.acknowledgementsTitle</source>
        <translation>Acknowledgements</translation>
    </message>
    <message>
        <source>update.menu</source>
        <translation>Check for Updates…</translation>
    </message>
    <message>
        <source>update.current.title</source>
        <extracomment>%1 application name</extracomment>
        <translation>%1 Is Up to Date</translation>
    </message>
    <message>
        <source>update.current.message</source>
        <extracomment>%1 installed version, e.g. 2.1 (57)</extracomment>
        <translation>You have the latest version, %1.</translation>
    </message>
    <message>
        <source>update.ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>update.available.title</source>
        <extracomment>%1 application name</extracomment>
        <translation>A New Version of %1 Is Available</translation>
    </message>
    <message>
        <source>update.available.message</source>
        <extracomment>%1 installed version, %2 published version</extracomment>
        <translation>You have version %1. Version %2 is available from the Tamberlyn website.</translation>
    </message>
    <message>
        <source>update.available.download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>update.available.later</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>update.failed.title</source>
        <translation>Couldn't Check for Updates</translation>
    </message>
    <message>
        <source>update.failed.unreadable</source>
        <translation>The version information couldn't be read. Please try again later.</translation>
    </message>
    <message>
        <source>update.failed.network</source>
        <translation>The update server couldn't be reached. Check your network connection and try again.</translation>
    </message>
    <message>
        <source>update.failed.http</source>
        <extracomment>%1 HTTP status code</extracomment>
        <translation>The update server answered with an error (HTTP %1). Please try again later.</translation>
    </message>
</context>
</TS>
