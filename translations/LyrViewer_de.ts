<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ActionCommandDialog</name>
    <message>
        <source>Trigger over Ethernet - Action Commands</source>
        <translation>Trigger über Ethernet – Action Commands</translation>
    </message>
    <message>
        <source>Action Command</source>
        <translation>Action Command</translation>
    </message>
    <message>
        <source>Device Key</source>
        <translation>Geräteschlüssel</translation>
    </message>
    <message>
        <source>Group Key</source>
        <translation>Gruppenschlüssel</translation>
    </message>
    <message>
        <source>Group Mask</source>
        <translation>Gruppenmaske</translation>
    </message>
    <message>
        <source>Network Interface</source>
        <translation>Netzwerkschnittstelle</translation>
    </message>
    <message>
        <source>Select TransportLayer</source>
        <translation>Transport Layer auswählen</translation>
    </message>
    <message>
        <source>Select Interface</source>
        <translation>Schnittstelle auswählen</translation>
    </message>
    <message>
        <source>Single Device</source>
        <translation>Einzelnes Gerät</translation>
    </message>
    <message>
        <source>Destination IP Address</source>
        <translation>Ziel-IP-Adresse</translation>
    </message>
    <message>
        <source>Scheduled Action Command</source>
        <translation>Geplanter Action Command</translation>
    </message>
    <message>
        <source>Action Time Mode</source>
        <translation>Art der Aktionszeit</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Verzögerung</translation>
    </message>
    <message>
        <source>Action Time</source>
        <translation>Aktionszeit</translation>
    </message>
    <message>
        <source>Time Reference</source>
        <translation>Zeitbezug</translation>
    </message>
    <message>
        <source>Action Delay</source>
        <translation>Aktionsverzögerung</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Command Log</source>
        <translation>Befehlsprotokoll</translation>
    </message>
    <message>
        <source>Warning: Delays smaller than %1ms are not recommended. For immediate triggers please use regular Action Commands.</source>
        <translation>Warnung: Verzögerungen unter %1 ms werden nicht empfohlen. Für sofortige Trigger bitte gewöhnliche Action Commands verwenden.</translation>
    </message>
    <message>
        <source>Transport Layer pointer is invalid.</source>
        <translation>Der Zeiger auf den Transport Layer ist ungültig.</translation>
    </message>
    <message>
        <source>Failed to retrieve interfaces</source>
        <translation>Schnittstellen konnten nicht abgerufen werden</translation>
    </message>
    <message>
        <source>Failed to retrieve interfaces. Unable to determine interface type</source>
        <translation>Schnittstellen konnten nicht abgerufen werden. Der Schnittstellentyp lässt sich nicht bestimmen</translation>
    </message>
    <message>
        <source>Failed to retrieve interfaces. GetID() failed</source>
        <translation>Schnittstellen konnten nicht abgerufen werden. GetID() ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to retrieve cameras, please select an interface first</source>
        <translation>Kameras konnten nicht abgerufen werden, bitte zuerst eine Schnittstelle auswählen</translation>
    </message>
    <message>
        <source>Failed to retrieve cameras: selected interface invalid (NULL).</source>
        <translation>Kameras konnten nicht abgerufen werden: Die gewählte Schnittstelle ist ungültig (NULL).</translation>
    </message>
    <message>
        <source>Failed to retrieve cameras</source>
        <translation>Kameras konnten nicht abgerufen werden</translation>
    </message>
    <message>
        <source>Failed to retrieve cameras. Unable to determine interface type</source>
        <translation>Kameras konnten nicht abgerufen werden. Der Schnittstellentyp lässt sich nicht bestimmen</translation>
    </message>
    <message>
        <source>Failed to retrieve cameras. GetID() failed</source>
        <translation>Kameras konnten nicht abgerufen werden. GetID() ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>No Transport Layer selected</source>
        <translation>Kein Transport Layer ausgewählt</translation>
    </message>
    <message>
        <source>No Interface selected</source>
        <translation>Keine Schnittstelle ausgewählt</translation>
    </message>
    <message>
        <source>Invalid IP address entered</source>
        <translation>Ungültige IP-Adresse eingegeben</translation>
    </message>
    <message>
        <source>Failed to retrieve feature &apos;ActionCommand&apos;</source>
        <translation>Das Feature &apos;ActionCommand&apos; konnte nicht abgerufen werden</translation>
    </message>
    <message>
        <source>Running feature command &apos;ActionCommand&apos; failed</source>
        <translation>Das Ausführen des Feature-Befehls &apos;ActionCommand&apos; ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Scheduled Action Command has been sent</source>
        <translation>Der geplante Action Command wurde gesendet</translation>
    </message>
    <message>
        <source>Action Command has been sent</source>
        <translation>Der Action Command wurde gesendet</translation>
    </message>
    <message>
        <source>Invalid Device Key entered</source>
        <translation>Ungültiger Geräteschlüssel eingegeben</translation>
    </message>
    <message>
        <source>Invalid Group Key entered</source>
        <translation>Ungültiger Gruppenschlüssel eingegeben</translation>
    </message>
    <message>
        <source>Invalid Group Mask entered</source>
        <translation>Ungültige Gruppenmaske eingegeben</translation>
    </message>
    <message>
        <source>Failed to set feature value &apos;%1&apos; for &apos;%2&apos;</source>
        <translation>Der Feature-Wert &apos;%1&apos; für &apos;%2&apos; konnte nicht gesetzt werden</translation>
    </message>
    <message>
        <source>Failed to retrieve feature pointer for &apos;%1&apos;</source>
        <translation>Der Feature-Zeiger für &apos;%1&apos; konnte nicht abgerufen werden</translation>
    </message>
    <message>
        <source>No Timestamp entered</source>
        <translation>Kein Zeitstempel eingegeben</translation>
    </message>
    <message>
        <source>Invalid Timestamp entered</source>
        <translation>Ungültiger Zeitstempel eingegeben</translation>
    </message>
    <message>
        <source>Getting reference timestamp failed</source>
        <translation>Der Bezugszeitstempel konnte nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>CameraSettingsFiles</name>
    <message>
        <source>... and %1 more (see the log)</source>
        <translation>... und %1 weitere (siehe Protokoll)</translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation>Keine Datei ausgewählt</translation>
    </message>
    <message>
        <source>Camera must be opened in FULL ACCESS mode to use this feature</source>
        <translation>Für diese Funktion muss die Kamera mit VOLLZUGRIFF geöffnet sein</translation>
    </message>
    <message>
        <source>There have been errors during saving feature values.
</source>
        <translation>Beim Speichern der Feature-Werte sind Fehler aufgetreten.
</translation>
    </message>
    <message>
        <source>[Error code: %1]
</source>
        <translation>[Fehlercode: %1]
</translation>
    </message>
    <message>
        <source>[file: %1]</source>
        <translation>[Datei: %1]</translation>
    </message>
    <message>
        <source>Successfully saved device settings to
&apos;</source>
        <translation>Geräteeinstellungen erfolgreich gespeichert in
&apos;</translation>
    </message>
    <message>
        <source>Could not open xml file.</source>
        <translation>Die XML-Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Could not validate camera model.
Do you want to proceed loading settings to selected camera ?</source>
        <translation>Das Kameramodell konnte nicht geprüft werden.
Sollen die Einstellungen trotzdem in die gewählte Kamera geladen werden?</translation>
    </message>
    <message>
        <source>Selected camera model is different from xml file.
</source>
        <translation>Das gewählte Kameramodell weicht von dem der XML-Datei ab.
</translation>
    </message>
    <message>
        <source>[camera: %1]
</source>
        <translation>[Kamera: %1]
</translation>
    </message>
    <message>
        <source>[xml: %1]

</source>
        <translation>[XML: %1]

</translation>
    </message>
    <message>
        <source>Do you want to proceed loading operation ?</source>
        <translation>Soll das Laden fortgesetzt werden?</translation>
    </message>
    <message>
        <source>Invalid xml file selected.
File must be of type &apos;*.xml&apos;</source>
        <translation>Ungültige XML-Datei ausgewählt.
Die Datei muss vom Typ &apos;*.xml&apos; sein</translation>
    </message>
    <message>
        <source>There have been errors during loading of feature values.
</source>
        <translation>Beim Laden der Feature-Werte sind Fehler aufgetreten.
</translation>
    </message>
    <message>
        <source>

The file was refused, no value was written:
</source>
        <translation>

Die Datei wurde abgelehnt, kein Wert wurde geschrieben:
</translation>
    </message>
    <message>
        <source>

Features not set:
</source>
        <translation>

Nicht gesetzte Features:
</translation>
    </message>
    <message>
        <source>Successfully loaded device settings
from &apos;%1&apos;</source>
        <translation>Geräteeinstellungen erfolgreich geladen
aus &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>CameraTreeWindow</name>
    <message>
        <source>Detected Cameras</source>
        <translation>Erkannte Kameras</translation>
    </message>
</context>
<context>
    <name>DirectAccessDialog</name>
    <message>
        <source>Direct Access (32-bit unsigned integer)</source>
        <translation>Direktzugriff (32-Bit-Ganzzahl ohne Vorzeichen)</translation>
    </message>
    <message>
        <source>Register Address:</source>
        <translation>Registeradresse:</translation>
    </message>
    <message>
        <source>0x</source>
        <translation>0x</translation>
    </message>
    <message>
        <source>The register address</source>
        <translation>Die Registeradresse</translation>
    </message>
    <message>
        <source>READ</source>
        <translation>LESEN</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Daten:</translation>
    </message>
    <message>
        <source>The register content shown in endianess of the device</source>
        <translation>Der Registerinhalt in der Byte-Reihenfolge des Geräts</translation>
    </message>
    <message>
        <source>WRITE</source>
        <translation>SCHREIBEN</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>Dez</translation>
    </message>
    <message>
        <source>The decimal representation of the register content</source>
        <translation>Der Registerinhalt als Dezimalzahl</translation>
    </message>
    <message>
        <source>Convert the decimal value to little endian</source>
        <translation>Den Dezimalwert in Little-Endian umwandeln</translation>
    </message>
    <message>
        <source>Little endian device</source>
        <translation>Little-Endian-Gerät</translation>
    </message>
</context>
<context>
    <name>ForceIPDialog</name>
    <message>
        <source>Send Force IP Command</source>
        <translation>Force-IP-Befehl senden</translation>
    </message>
    <message>
        <source>Network Interface</source>
        <translation>Netzwerkschnittstelle</translation>
    </message>
    <message>
        <source>Select Transport Layer</source>
        <translation>Transport Layer auswählen</translation>
    </message>
    <message>
        <source>Select Interface</source>
        <translation>Schnittstelle auswählen</translation>
    </message>
    <message>
        <source>All Interfaces</source>
        <translation>Alle Schnittstellen</translation>
    </message>
    <message>
        <source>Device Selector</source>
        <translation>Geräteauswahl</translation>
    </message>
    <message>
        <source>Select Device</source>
        <translation>Gerät auswählen</translation>
    </message>
    <message>
        <source>Force IP Command</source>
        <translation>Force-IP-Befehl</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC-Adresse</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>Subnetzmaske</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>Gateway</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Device Information</source>
        <translation>Geräteinformationen</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>Geräte-ID</translation>
    </message>
    <message>
        <source>Model Name</source>
        <translation>Modellname</translation>
    </message>
    <message>
        <source>Access Status</source>
        <translation>Zugriffsstatus</translation>
    </message>
    <message>
        <source>Failed to get interfaces, please select transport layer first.</source>
        <translation>Schnittstellen konnten nicht abgerufen werden, bitte zuerst einen Transport Layer auswählen.</translation>
    </message>
    <message>
        <source>Invalid MAC address given</source>
        <translation>Ungültige MAC-Adresse angegeben</translation>
    </message>
    <message>
        <source>Invalid IP address given</source>
        <translation>Ungültige IP-Adresse angegeben</translation>
    </message>
    <message>
        <source>Invalid Subnet mask given</source>
        <translation>Ungültige Subnetzmaske angegeben</translation>
    </message>
    <message>
        <source>Invalid Gateway given</source>
        <translation>Ungültiges Gateway angegeben</translation>
    </message>
    <message>
        <source>No device selected</source>
        <translation>Kein Gerät ausgewählt</translation>
    </message>
    <message>
        <source>No Transport Layer selected</source>
        <translation>Kein Transport Layer ausgewählt</translation>
    </message>
    <message>
        <source>Interface module</source>
        <translation>Schnittstellenmodul</translation>
    </message>
    <message>
        <source>Transport Layer</source>
        <translation>Transport Layer</translation>
    </message>
    <message>
        <source>Failed to get feature &apos;%1&apos; from %2</source>
        <translation>Das Feature &apos;%1&apos; konnte nicht von %2 abgerufen werden</translation>
    </message>
    <message>
        <source>Failed to set value &apos;%1&apos; for feature &apos;%2&apos;</source>
        <translation>Der Wert &apos;%1&apos; für das Feature &apos;%2&apos; konnte nicht gesetzt werden</translation>
    </message>
    <message>
        <source>The device list of the interface has changed. Please choose the device again</source>
        <translation>Die Geräteliste der Schnittstelle hat sich geändert. Bitte das Gerät erneut auswählen</translation>
    </message>
    <message>
        <source>Failed to send Force IP command { MAC: %1, IP: %2, Snet: %3, Gw: %4}</source>
        <translation>Der Force-IP-Befehl konnte nicht gesendet werden { MAC: %1, IP: %2, Subnetz: %3, Gw: %4}</translation>
    </message>
    <message>
        <source>Force IP command has been sent successfully</source>
        <translation>Der Force-IP-Befehl wurde erfolgreich gesendet</translation>
    </message>
</context>
<context>
    <name>GigEModuleReader</name>
    <message>
        <source>Failed to retrieve Transport Layers!</source>
        <translation>Transport Layer konnten nicht abgerufen werden!</translation>
    </message>
    <message>
        <source>Failed to retrieve Transport Layers. Unable to determine Transport Layer type</source>
        <translation>Transport Layer konnten nicht abgerufen werden. Der Typ des Transport Layers lässt sich nicht bestimmen</translation>
    </message>
    <message>
        <source>Failed to retrieve Transport Layers. GetName() failed</source>
        <translation>Transport Layer konnten nicht abgerufen werden. GetName() ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Failed to get interfaces: invalid transport layer (NULL).</source>
        <translation>Schnittstellen konnten nicht abgerufen werden: ungültiger Transport Layer (NULL).</translation>
    </message>
    <message>
        <source>Failed to get available Interfaces</source>
        <translation>Die verfügbaren Schnittstellen konnten nicht abgerufen werden</translation>
    </message>
    <message>
        <source>No Interfaces found</source>
        <translation>Keine Schnittstellen gefunden</translation>
    </message>
    <message>
        <source>No GigE Interfaces found</source>
        <translation>Keine GigE-Schnittstellen gefunden</translation>
    </message>
    <message>
        <source>Failed to update the device list of &apos;%1&apos;</source>
        <translation>Die Geräteliste von &apos;%1&apos; konnte nicht aktualisiert werden</translation>
    </message>
    <message>
        <source>Failed to read the device count of &apos;%1&apos;</source>
        <translation>Die Geräteanzahl von &apos;%1&apos; konnte nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>MainWindow ToolBar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Refresh camera tree</source>
        <translation>Kamerabaum aktualisieren</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Clear Logger</source>
        <translation>Protokoll leeren</translation>
    </message>
    <message>
        <source>Clear log window</source>
        <translation>Protokollfenster leeren</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Über Qt</translation>
    </message>
    <message>
        <source>Start Options...</source>
        <translation>Startoptionen...</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Open Camera by IP</source>
        <translation>Kamera per IP öffnen</translation>
    </message>
    <message>
        <source>Open a camera that was not discovered</source>
        <translation>Eine nicht gefundene Kamera öffnen</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Force IP</source>
        <translation>Force IP</translation>
    </message>
    <message>
        <source>Force specific IP address to camera with given MAC address</source>
        <translation>Der Kamera mit der angegebenen MAC-Adresse eine bestimmte IP-Adresse zuweisen</translation>
    </message>
    <message>
        <source>Action Command Broadcast</source>
        <translation>Action Command per Broadcast</translation>
    </message>
    <message>
        <source>Trigger over Ethernet - Action Commands</source>
        <translation>Trigger über Ethernet – Action Commands</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>About LyrViewer</source>
        <translation>Über LyrViewer</translation>
    </message>
    <message>
        <source>LyrViewer is a Qt application using the LyrApi API.</source>
        <translation>LyrViewer ist eine Qt-Anwendung, die die LyrApi-Schnittstelle verwendet.</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Open camera by ...</source>
        <translation>Kamera öffnen über ...</translation>
    </message>
    <message>
        <source>The device could not be found</source>
        <translation>Das Gerät wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Open FULL ACCESS</source>
        <translation>Mit VOLLZUGRIFF öffnen</translation>
    </message>
    <message>
        <source>Open READ ONLY</source>
        <translation>NUR LESEND öffnen</translation>
    </message>
    <message>
        <source>Loading Action Command dialog failed. GigE TL could not be found</source>
        <translation>Der Dialog für Action Commands konnte nicht geladen werden. Der GigE-TL wurde nicht gefunden</translation>
    </message>
</context>
<context>
    <name>OpenByIPDialog</name>
    <message>
        <source>Open camera by ...</source>
        <translation>Kamera öffnen über ...</translation>
    </message>
    <message>
        <source>Camera ID / IP / MAC address:</source>
        <translation>Kamera-ID / IP- / MAC-Adresse:</translation>
    </message>
    <message>
        <source>Enter the ID of the camera as shown by Orsta, the IP or 12 digit MAC address</source>
        <translation>Die ID der Kamera, wie Orsta sie anzeigt, die IP-Adresse oder die 12-stellige MAC-Adresse eingeben</translation>
    </message>
    <message>
        <source>Access:</source>
        <translation>Zugriff:</translation>
    </message>
    <message>
        <source>Select the access mode the camera shall be opened in.</source>
        <translation>Den Zugriffsmodus wählen, in dem die Kamera geöffnet werden soll.</translation>
    </message>
    <message>
        <source>FULL ACCESS</source>
        <translation>VOLLZUGRIFF</translation>
    </message>
    <message>
        <source>READ ONLY</source>
        <translation>NUR LESEN</translation>
    </message>
</context>
<context>
    <name>RegisterDialog</name>
    <message>
        <source> (your device was detected to be </source>
        <translation> (Ihr Gerät wurde als </translation>
    </message>
    <message>
        <source>little</source>
        <translation>Little</translation>
    </message>
    <message>
        <source>big</source>
        <translation>Big</translation>
    </message>
    <message>
        <source> endian)</source>
        <translation>-Endian erkannt)</translation>
    </message>
    <message>
        <source>Read Memory Failed!</source>
        <translation>Speicher lesen fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Fehler:</translation>
    </message>
    <message>
        <source>Write Memory Failed!</source>
        <translation>Speicher schreiben fehlgeschlagen!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>RegisterText</name>
    <message>
        <source>Enter the %1 in hexadecimal digits.</source>
        <translation>Bitte %1 in hexadezimalen Ziffern eingeben.</translation>
    </message>
    <message>
        <source>The %1 must be hexadecimal (0-9, A-F).</source>
        <translation>%1: nur hexadezimale Ziffern (0-9, A-F) erlaubt.</translation>
    </message>
    <message>
        <source>The %1 has more than %2 hexadecimal digits.</source>
        <translation>%1: mehr als %2 hexadezimale Ziffern.</translation>
    </message>
    <message>
        <source>register address</source>
        <translation>Registeradresse</translation>
    </message>
    <message>
        <source>The register address must be a multiple of 4.</source>
        <translation>Die Registeradresse muss ein Vielfaches von 4 sein.</translation>
    </message>
    <message>
        <source>register value</source>
        <translation>Registerwert</translation>
    </message>
    <message>
        <source>Enter the register value in decimal digits.</source>
        <translation>Bitte den Registerwert in Dezimalziffern eingeben.</translation>
    </message>
    <message>
        <source>The decimal value is larger than %1.</source>
        <translation>Der Dezimalwert ist größer als %1.</translation>
    </message>
</context>
<context>
    <name>StartOptionsDialog</name>
    <message>
        <source>Start Options</source>
        <translation>Startoptionen</translation>
    </message>
    <message>
        <source>GigE: </source>
        <translation>GigE: </translation>
    </message>
    <message>
        <source>Auto Adjust Packet Size</source>
        <translation>Paketgröße automatisch anpassen</translation>
    </message>
    <message>
        <source>Cameras: </source>
        <translation>Kameras: </translation>
    </message>
    <message>
        <source>Takes effect when LyrViewer starts next time.</source>
        <translation>Wird beim nächsten Start von LyrViewer wirksam.</translation>
    </message>
    <message>
        <source>Show simulated cameras</source>
        <translation>Simulierte Kameras anzeigen</translation>
    </message>
</context>
<context>
    <name>myApplication</name>
    <message>
        <source>&lt;Lyr Viewer&gt; A std exception occurred: </source>
        <translation>&lt;Lyr Viewer&gt; Eine std-Ausnahme ist aufgetreten: </translation>
    </message>
    <message>
        <source>An unknown exception occurred.</source>
        <translation>Eine unbekannte Ausnahme ist aufgetreten.</translation>
    </message>
</context>
</TS>
