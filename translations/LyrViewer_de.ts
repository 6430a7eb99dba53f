<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AcquisitionControl</name>
    <message>
        <source> Failed to execute AcquisitionStart! Error: </source>
        <translation> AcquisitionStart konnte nicht ausgeführt werden! Fehler: </translation>
    </message>
    <message>
        <source> Failed to start! Error: </source>
        <translation> Start fehlgeschlagen! Fehler: </translation>
    </message>
    <message>
        <source>This camera has no image stream</source>
        <translation>Diese Kamera hat keinen Bildstrom</translation>
    </message>
    <message>
        <source>Opened READ ONLY: only a window or application with full access gets images from this camera</source>
        <translation>NUR LESEN geöffnet: Bilder dieser Kamera erhält nur ein Fenster oder eine Anwendung mit vollem Zugriff</translation>
    </message>
</context>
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
    <message>
        <source>Failed to retrieve feature, selected interface invalid (NULL) </source>
        <translation>Feature konnte nicht gelesen werden, gewählte Schnittstelle ungültig (NULL) </translation>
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
    <message>
        <source>Save Camera Settings</source>
        <translation>Kameraeinstellungen speichern</translation>
    </message>
    <message>
        <source>Load Camera Settings</source>
        <translation>Kameraeinstellungen laden</translation>
    </message>
    <message>
        <source>The settings cannot be saved:
%1</source>
        <translation>Die Einstellungen können nicht gespeichert werden:
%1</translation>
    </message>
    <message>
        <source>These features could not be read from the camera:
%1</source>
        <translation>Diese Features konnten nicht von der Kamera gelesen werden:
%1</translation>
    </message>
    <message>
        <source>Save the settings without them to
&apos;%1&apos;?
No keeps the file as it was.</source>
        <translation>Die Einstellungen ohne sie in
&apos;%1&apos; speichern?
Nein lässt die Datei, wie sie war.</translation>
    </message>
    <message>
        <source>Saved device settings to
&apos;%1&apos;
without the features that could not be read.</source>
        <translation>Geräteeinstellungen in
&apos;%1&apos; gespeichert,
ohne die Features, die nicht gelesen werden konnten.</translation>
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
    <name>CommandEditor</name>
    <message>
        <source>Execute...</source>
        <translation>Ausführen...</translation>
    </message>
    <message>
        <source>Please wait ...</source>
        <translation>Bitte warten ...</translation>
    </message>
</context>
<context>
    <name>ControllerPage</name>
    <message>
        <source>Tooltip ON</source>
        <translation>Tooltips AN</translation>
    </message>
    <message>
        <source>Filter pattern:</source>
        <translation>Filtermuster:</translation>
    </message>
    <message>
        <source>Example: Gain|Width</source>
        <translation>Beispiel: Gain|Width</translation>
    </message>
    <message>
        <source>To filter multiple features, e.g: Width|Gain|xyz|etc</source>
        <translation>Mehrere Features filtern, z. B.: Width|Gain|xyz|usw.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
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
    <name>DisplayOptionsDialog</name>
    <message>
        <source>Viewer Options</source>
        <translation>Viewer-Optionen</translation>
    </message>
    <message>
        <source>Performance Settings: </source>
        <translation>Leistungseinstellungen: </translation>
    </message>
    <message>
        <source>Display every completed frame received by the application</source>
        <translation>Jedes vollständige Bild anzeigen, das die Anwendung empfängt</translation>
    </message>
    <message>
        <source>NOTE: Enabling will increase the CPU consumption of your system!</source>
        <translation>HINWEIS: Das Einschalten erhöht die CPU-Last Ihres Systems!</translation>
    </message>
    <message>
        <source>Number of used frame buffers</source>
        <translation>Anzahl der verwendeten Bildpuffer</translation>
    </message>
    <message>
        <source>Frame buffers announced at the next acquisition start: a whole number from 1 to 1000. More buffers bridge longer stalls but each takes one image&apos;s memory.</source>
        <translation>Beim nächsten Start der Bildaufnahme angemeldete Bildpuffer: eine ganze Zahl von 1 bis 1000. Mehr Puffer überbrücken längere Stockungen, aber jeder belegt den Speicher eines Bildes.</translation>
    </message>
    <message>
        <source>Let the camera driver allocate the frame buffers when they are announced</source>
        <translation>Die Bildpuffer beim Anmelden vom Kameratreiber anlegen lassen</translation>
    </message>
    <message>
        <source>Use AllocAndAnnounce</source>
        <translation>AllocAndAnnounce verwenden</translation>
    </message>
    <message>
        <source> (device of type &apos;CSI&apos; detected -&gt; activate AllocAndAnnounce mode)</source>
        <translation> (Gerät vom Typ &apos;CSI&apos; erkannt -&gt; AllocAndAnnounce-Modus einschalten)</translation>
    </message>
</context>
<context>
    <name>FeatureDescription</name>
    <message>
        <source>TYPE:</source>
        <translation>TYP:</translation>
    </message>
    <message>
        <source>MINIMUM:</source>
        <translation>MINIMUM:</translation>
    </message>
    <message>
        <source>MAXIMUM:</source>
        <translation>MAXIMUM:</translation>
    </message>
    <message>
        <source>INTERVAL:</source>
        <translation>SCHRITTWEITE:</translation>
    </message>
    <message>
        <source>FEATURE NAME:</source>
        <translation>FEATURE-NAME:</translation>
    </message>
    <message>
        <source>VISIBILITY:</source>
        <translation>SICHTBARKEIT:</translation>
    </message>
    <message>
        <source>CATEGORY:</source>
        <translation>KATEGORIE:</translation>
    </message>
    <message>
        <source>DESCRIPTION:</source>
        <translation>BESCHREIBUNG:</translation>
    </message>
</context>
<context>
    <name>FeatureTreeModel</name>
    <message>
        <source>Feature </source>
        <translation>Feature </translation>
    </message>
    <message>
        <source>Value </source>
        <translation>Wert </translation>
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
    <name>Helper</name>
    <message>
        <source>Click here to open</source>
        <translation>Zum Öffnen hier klicken</translation>
    </message>
</context>
<context>
    <name>HexMainWindow</name>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save data to buffer</source>
        <translation>Daten in den Puffer speichern</translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>Show the Dialog to select editor options</source>
        <translation>Den Dialog zur Auswahl der Editoroptionen anzeigen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>LyrViewer</source>
        <translation>LyrViewer</translation>
    </message>
    <message>
        <source>writing data to camera FAILED</source>
        <translation>Schreiben der Daten in die Kamera FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>The data has been changed but not written to the camera.
Do you want to save your changes?</source>
        <translation>Die Daten wurden geändert, aber nicht in die Kamera geschrieben.
Möchten Sie die Änderungen speichern?</translation>
    </message>
</context>
<context>
    <name>HexOptionDialog</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>ReadOnly</source>
        <translation>Schreibgeschützt</translation>
    </message>
    <message>
        <source>Highlighting</source>
        <translation>Hervorhebung</translation>
    </message>
    <message>
        <source>Overwrite Mode</source>
        <translation>Überschreibmodus</translation>
    </message>
    <message>
        <source>Address Area</source>
        <translation>Adressbereich</translation>
    </message>
    <message>
        <source>Ascii Area</source>
        <translation>ASCII-Bereich</translation>
    </message>
    <message>
        <source>Colors and Fonts</source>
        <translation>Farben und Schriften</translation>
    </message>
    <message>
        <source>Highlighting Color</source>
        <translation>Farbe der Hervorhebung</translation>
    </message>
    <message>
        <source>Address Area Color</source>
        <translation>Farbe des Adressbereichs</translation>
    </message>
    <message>
        <source>Selection Color</source>
        <translation>Farbe der Auswahl</translation>
    </message>
    <message>
        <source>Widget Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Address Area Width</source>
        <translation>Breite des Adressbereichs</translation>
    </message>
</context>
<context>
    <name>Histogram</name>
    <message>
        <source>mono</source>
        <translation>mono</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rot</translation>
    </message>
    <message>
        <source>green</source>
        <translation>grün</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blau</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>Pixel value</source>
        <translation>Pixelwert</translation>
    </message>
    <message>
        <source>Number of pixels</source>
        <translation>Anzahl Pixel</translation>
    </message>
</context>
<context>
    <name>HistogramThread</name>
    <message>
        <source>No Histogram Support For This Format Yet</source>
        <translation>Für dieses Format gibt es noch kein Histogramm</translation>
    </message>
</context>
<context>
    <name>HistogramWindow</name>
    <message>
        <source>Print the histogram</source>
        <translation>Das Histogramm drucken</translation>
    </message>
    <message>
        <source>Export the histogram to PDF</source>
        <translation>Das Histogramm als PDF exportieren</translation>
    </message>
    <message>
        <source>Auto scale Y-AXIS ON</source>
        <translation>Y-ACHSE automatisch skalieren</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>Export File Name</source>
        <translation>Dateiname für den Export</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>The histogram could not be written to %1.</source>
        <translation>Das Histogramm konnte nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>PDF Documents (*.pdf)</source>
        <translation>PDF-Dokumente (*.pdf)</translation>
    </message>
    <message>
        <source>SVG Documents (*.svg)</source>
        <translation>SVG-Dokumente (*.svg)</translation>
    </message>
    <message>
        <source>Images (</source>
        <translation>Bilder (</translation>
    </message>
</context>
<context>
    <name>ImageScene</name>
    <message>
        <source>The Resolution you set is not supported by LyrImageTransform.
Please change height or width !</source>
        <translation>Die eingestellte Auflösung wird von LyrImageTransform nicht unterstützt.
Bitte Höhe oder Breite ändern!</translation>
    </message>
    <message>
        <source>PixelFormat transformation not supported.</source>
        <translation>Umwandlung dieses PixelFormat wird nicht unterstützt.</translation>
    </message>
</context>
<context>
    <name>ImageSeries</name>
    <message>
        <source>No permission to write to destination path. Please select another one! </source>
        <translation>Keine Schreibberechtigung für den Zielpfad. Bitte einen anderen wählen! </translation>
    </message>
    <message>
        <source>Image series not started: acquisition could not start</source>
        <translation>Bildserie nicht gestartet: Die Bildaufnahme konnte nicht starten</translation>
    </message>
    <message>
        <source>Image series abandoned: not enough memory for image %1</source>
        <translation>Bildserie abgebrochen: nicht genug Speicher für Bild %1</translation>
    </message>
    <message>
        <source>Image series abandoned: not enough memory for frame %1</source>
        <translation>Bildserie abgebrochen: nicht genug Speicher für Frame %1</translation>
    </message>
    <message>
        <source>Saving Progress</source>
        <translation>Speicherfortschritt</translation>
    </message>
    <message>
        <source>Saving %1 images</source>
        <translation>%1 Bilder werden gespeichert</translation>
    </message>
    <message>
        <source>&lt;Save Image Options&gt; </source>
        <translation>&lt;Optionen der Bildserie&gt; </translation>
    </message>
    <message>
        <source>Image series: %1 files from %2 on</source>
        <translation>Bildserie: %1 Dateien ab %2</translation>
    </message>
    <message>
        <source>Image series stopped: %1 of %2 written, first failure: %3</source>
        <translation>Bildserie angehalten: %1 von %2 geschrieben, erster Fehler: %3</translation>
    </message>
    <message>
        <source>Image series complete: %1 of %2 written</source>
        <translation>Bildserie vollständig: %1 von %2 geschrieben</translation>
    </message>
    <message>
        <source>Image series cancelled: %1 of %2 written</source>
        <translation>Bildserie abgebrochen: %1 von %2 geschrieben</translation>
    </message>
</context>
<context>
    <name>IntegerLineEditor</name>
    <message>
        <source>Read Error</source>
        <translation>Lesefehler</translation>
    </message>
    <message>
        <source>WRITE ERROR!!!</source>
        <translation>SCHREIBFEHLER!!!</translation>
    </message>
    <message>
        <source>READ ERROR!!!</source>
        <translation>LESEFEHLER!!!</translation>
    </message>
</context>
<context>
    <name>MainInformationWindow</name>
    <message>
        <source>Information ToolBar</source>
        <translation>Informations-Werkzeugleiste</translation>
    </message>
    <message>
        <source>&amp;Open logging window</source>
        <translation>&amp;Protokollfenster öffnen</translation>
    </message>
    <message>
        <source>&amp;Open event viewer</source>
        <translation>&amp;Ereignisanzeige öffnen</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>&amp;Tile </source>
        <translation>&amp;Nebeneinander </translation>
    </message>
    <message>
        <source>&amp;Close all</source>
        <translation>Alle &amp;schließen</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>Model: </source>
        <translation>Modell: </translation>
    </message>
    <message>
        <source>S/N: </source>
        <translation>S/N: </translation>
    </message>
    <message>
        <source>ID: </source>
        <translation>ID: </translation>
    </message>
    <message>
        <source>Interface ID: </source>
        <translation>Schnittstellen-ID: </translation>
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
    <message>
        <source>The camera cannot be reached from this computer: its IP address is outside the subnet of the network it was found on. Give it an address in that subnet with Force IP</source>
        <translation>Die Kamera ist von diesem Rechner aus nicht erreichbar: ihre IP-Adresse liegt außerhalb des Subnetzes des Netzwerks, in dem sie gefunden wurde. Geben Sie ihr mit Force IP eine Adresse in diesem Subnetz</translation>
    </message>
</context>
<context>
    <name>MdiChild</name>
    <message>
        <source>Pause</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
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
    <name>OperatingStatusLabel</name>
    <message>
        <source> Ready </source>
        <translation> Bereit </translation>
    </message>
    <message>
        <source> Running... </source>
        <translation> Läuft... </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The streams could not be listed: </source>
        <translation>Die Bildströme konnten nicht aufgelistet werden: </translation>
    </message>
    <message>
        <source>The camera has no stream.</source>
        <translation>Die Kamera hat keinen Bildstrom.</translation>
    </message>
</context>
<context>
    <name>RawDataEditor</name>
    <message>
        <source>Raw Data Editor</source>
        <translation>Rohdaten-Editor</translation>
    </message>
</context>
<context>
    <name>RecordingControl</name>
    <message>
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>Record a video of the camera&apos;s frames (Ctrl+Shift+R)</source>
        <translation>Ein Video der Kamerabilder aufnehmen (Strg+Umschalt+R)</translation>
    </message>
    <message>
        <source>Recording: not in the file&apos;s metadata: </source>
        <translation>Aufnahme: nicht in den Metadaten der Datei: </translation>
    </message>
    <message>
        <source>Recording could not start: </source>
        <translation>Die Aufnahme konnte nicht beginnen: </translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>The recording could not start: %1</source>
        <translation>Die Aufnahme konnte nicht beginnen: %1</translation>
    </message>
    <message>
        <source>Stop Recording</source>
        <translation>Aufnahme beenden</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Aufnahme nach %1</translation>
    </message>
    <message>
        <source> ● REC %1 | %2 frames | %3 dropped | %4 </source>
        <translation> ● REC %1 | %2 Bilder | %3 verworfen | %4 </translation>
    </message>
    <message>
        <source>Recording ended</source>
        <translation>Aufnahme beendet</translation>
    </message>
</context>
<context>
    <name>RecordingOptionsDialog</name>
    <message>
        <source>Recording Options</source>
        <translation>Aufnahmeoptionen</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Ordner:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Container:</source>
        <translation>Container:</translation>
    </message>
    <message>
        <source>H.264 (small files)</source>
        <translation>H.264 (kleine Dateien)</translation>
    </message>
    <message>
        <source>MJPEG (every frame a picture)</source>
        <translation>MJPEG (jedes Bild einzeln)</translation>
    </message>
    <message>
        <source>FFV1 (lossless)</source>
        <translation>FFV1 (verlustfrei)</translation>
    </message>
    <message>
        <source>Raw frames with an index</source>
        <translation>Rohbilder mit Index</translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation>Codec:</translation>
    </message>
    <message>
        <source>Quality (0-100):</source>
        <translation>Qualität (0-100):</translation>
    </message>
    <message>
        <source>Every frame</source>
        <translation>Jedes Bild</translation>
    </message>
    <message>
        <source>Every n-th frame</source>
        <translation>Jedes n-te Bild</translation>
    </message>
    <message>
        <source>At a fixed rate</source>
        <translation>Mit fester Rate</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Bilder:</translation>
    </message>
    <message>
        <source>n:</source>
        <translation>n:</translation>
    </message>
    <message>
        <source> frames/s</source>
        <translation> Bilder/s</translation>
    </message>
    <message>
        <source>Rate:</source>
        <translation>Rate:</translation>
    </message>
    <message>
        <source>no limit</source>
        <translation>keine Grenze</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Stop after:</source>
        <translation>Anhalten nach:</translation>
    </message>
    <message>
        <source> frames</source>
        <translation> Bildern</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>Stop at a size of:</source>
        <translation>Anhalten bei einer Größe von:</translation>
    </message>
    <message>
        <source>Folder for recordings</source>
        <translation>Ordner für Aufnahmen</translation>
    </message>
    <message>
        <source>Give a name without &quot;/&quot;; the time of the start is added to it.</source>
        <translation>Geben Sie einen Namen ohne &quot;/&quot; an; die Startzeit wird angehängt.</translation>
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
    <name>SaveImageAs</name>
    <message>
        <source>No image to save</source>
        <translation>Kein Bild zum Speichern</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>Image: </source>
        <translation>Bild: </translation>
    </message>
    <message>
        <source> saved successfully</source>
        <translation> erfolgreich gespeichert</translation>
    </message>
    <message>
        <source>Error saving image</source>
        <translation>Fehler beim Speichern des Bildes</translation>
    </message>
    <message>
        <source>No full-bit-depth frame has arrived yet, so there is nothing to save as 16-bit TIFF. Start acquisition with &quot;Allow 16-Bit Tiff Saving&quot; checked, then save again.</source>
        <translation>Es ist noch kein Bild in voller Bittiefe eingetroffen, daher gibt es nichts als 16-Bit-TIFF zu speichern. Die Bildaufnahme mit eingeschaltetem „16-Bit-TIFF-Speichern erlauben“ starten und dann erneut speichern.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
</context>
<context>
    <name>SavingOptionsDialog</name>
    <message>
        <source>Saving Options</source>
        <translation>Speicheroptionen</translation>
    </message>
    <message>
        <source>File options:</source>
        <translation>Dateioptionen:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Destination Path...</source>
        <translation>Zielpfad...</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Processing options:</source>
        <translation>Verarbeitungsoptionen:</translation>
    </message>
    <message>
        <source>Number Of Images   </source>
        <translation>Anzahl der Bilder   </translation>
    </message>
    <message>
        <source>Please choose your destination path!</source>
        <translation>Bitte den Zielpfad wählen!</translation>
    </message>
    <message>
        <source>Please give a name!</source>
        <translation>Bitte einen Namen angeben!</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Destination Path</source>
        <translation>Zielpfad</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>PNG is the slowest format: it compresses every image and may not keep up with a fast camera. BMP, TIFF and raw frames (.bin) are written as they are.</source>
        <translation>PNG ist das langsamste Format: es komprimiert jedes Bild und hält mit einer schnellen Kamera womöglich nicht Schritt. BMP, TIFF und Rohbilder (.bin) werden unverändert geschrieben.</translation>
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
    <name>StatisticsReport</name>
    <message>
        <source>Frames delivered</source>
        <translation>Gelieferte Bilder</translation>
    </message>
    <message>
        <source>Frames incomplete</source>
        <translation>Unvollständige Bilder</translation>
    </message>
    <message>
        <source>Frames lost (frame ID gaps)</source>
        <translation>Verlorene Bilder (Lücken in den Bild-IDs)</translation>
    </message>
    <message>
        <source>Buffer underruns</source>
        <translation>Pufferunterläufe</translation>
    </message>
    <message>
        <source>Packet resend requests</source>
        <translation>Anforderungen erneuter Pakete</translation>
    </message>
    <message>
        <source>Packets resent</source>
        <translation>Erneut gesendete Pakete</translation>
    </message>
    <message>
        <source>Packets missing</source>
        <translation>Fehlende Pakete</translation>
    </message>
    <message>
        <source>Bytes received</source>
        <translation>Empfangene Bytes</translation>
    </message>
    <message>
        <source>Camera frames/s</source>
        <translation>Kamera Bilder/s</translation>
    </message>
    <message>
        <source>Received frames/s</source>
        <translation>Empfangene Bilder/s</translation>
    </message>
    <message>
        <source>Displayed frames/s</source>
        <translation>Angezeigte Bilder/s</translation>
    </message>
    <message>
        <source>MB/s</source>
        <translation>MB/s</translation>
    </message>
    <message>
        <source>Dropped at copy</source>
        <translation>Verworfen beim Kopieren</translation>
    </message>
    <message>
        <source>Dropped at conversion</source>
        <translation>Verworfen bei der Umwandlung</translation>
    </message>
    <message>
        <source>Dropped at display</source>
        <translation>Verworfen bei der Anzeige</translation>
    </message>
    <message>
        <source>Held back by the display limit</source>
        <translation>Durch die Anzeigegrenze zurückgehalten</translation>
    </message>
    <message>
        <source>Arrival to display, ms (min / mean / max, last second)</source>
        <translation>Ankunft bis Anzeige, ms (min / Mittel / max, letzte Sekunde)</translation>
    </message>
    <message>
        <source>Stream statistics of </source>
        <translation>Stromstatistik von </translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Interval</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Frame arrival intervals</source>
        <translation>Abstände der Bildankünfte</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the figures to the clipboard as text</source>
        <translation>Die Werte als Text in die Zwischenablage kopieren</translation>
    </message>
</context>
<context>
    <name>Viewer</name>
    <message>
        <source>Save Image...</source>
        <translation>Bild speichern...</translation>
    </message>
    <message>
        <source>Color Interpolation</source>
        <translation>Farbinterpolation</translation>
    </message>
</context>
<context>
    <name>ViewerWindow</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Direct Access</source>
        <translation>Direktzugriff</translation>
    </message>
    <message>
        <source>Viewer ToolBar </source>
        <translation>Viewer-Werkzeugleiste </translation>
    </message>
    <message>
        <source>Freerun</source>
        <translation>Freilauf</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Save Image As...</source>
        <translation>Bild speichern unter...</translation>
    </message>
    <message>
        <source>Image Series Options...</source>
        <translation>Optionen der Bildserie...</translation>
    </message>
    <message>
        <source>Save Image Series</source>
        <translation>Bildserie speichern</translation>
    </message>
    <message>
        <source>Save images</source>
        <translation>Bilder speichern</translation>
    </message>
    <message>
        <source>Allow 16-Bit Tiff Saving</source>
        <translation>16-Bit-TIFF-Speichern erlauben</translation>
    </message>
    <message>
        <source>Allow saving of 16 Bit Tiff images</source>
        <translation>Das Speichern von 16-Bit-TIFF-Bildern erlauben</translation>
    </message>
    <message>
        <source>Reset Docking Position</source>
        <translation>Andockposition zurücksetzen</translation>
    </message>
    <message>
        <source>Reset docking windows position</source>
        <translation>Position der angedockten Fenster zurücksetzen</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Set Zoom To Default</source>
        <translation>Zoom auf Standard setzen</translation>
    </message>
    <message>
        <source>Original Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Set zoom to default (original size)</source>
        <translation>Zoom auf Standard setzen (Originalgröße)</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>Options...</source>
        <translation>Optionen...</translation>
    </message>
    <message>
        <source>Display options</source>
        <translation>Anzeigeoptionen</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>Histogramm</translation>
    </message>
    <message>
        <source>Open the histogram window</source>
        <translation>Das Histogrammfenster öffnen</translation>
    </message>
    <message>
        <source>Ctrl+H</source>
        <translation>Ctrl+H</translation>
    </message>
    <message>
        <source>Fit to window</source>
        <translation>An Fenster anpassen</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation>Ctrl+W</translation>
    </message>
    <message>
        <source>Left Rotation 90°</source>
        <translation>Um 90° nach links drehen</translation>
    </message>
    <message>
        <source>Right Rotation 90°</source>
        <translation>Um 90° nach rechts drehen</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Direct Access Register</source>
        <translation>Direktzugriff auf Register</translation>
    </message>
    <message>
        <source>Save camera settings</source>
        <translation>Kameraeinstellungen speichern</translation>
    </message>
    <message>
        <source>Save Camera Settings to File.</source>
        <translation>Kameraeinstellungen in eine Datei speichern.</translation>
    </message>
    <message>
        <source>Load camera settings</source>
        <translation>Kameraeinstellungen laden</translation>
    </message>
    <message>
        <source>Load Camera Settings from File.</source>
        <translation>Kameraeinstellungen aus einer Datei laden.</translation>
    </message>
    <message>
        <source>Load Camera Settings</source>
        <translation>Kameraeinstellungen laden</translation>
    </message>
    <message>
        <source>Save Camera Settings</source>
        <translation>Kameraeinstellungen speichern</translation>
    </message>
    <message>
        <source>(FULL ACCESS)</source>
        <translation>(VOLLZUGRIFF)</translation>
    </message>
    <message>
        <source>(READ ONLY)</source>
        <translation>(NUR LESEN)</translation>
    </message>
    <message>
        <source>16-bit TIFF saving is not offered: </source>
        <translation>16-Bit-TIFF-Speichern wird nicht angeboten: </translation>
    </message>
    <message>
        <source>Controller for </source>
        <translation>Steuerung für </translation>
    </message>
    <message>
        <source>Information for </source>
        <translation>Informationen für </translation>
    </message>
    <message>
        <source>Histogram for </source>
        <translation>Histogramm für </translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Packet Size Adjusted:	</source>
        <translation>Paketgröße angepasst:	</translation>
    </message>
    <message>
        <source>Failed To Adjust Packet Size!</source>
        <translation>Anpassen der Paketgröße fehlgeschlagen!</translation>
    </message>
    <message>
        <source> Reason: </source>
        <translation> Grund: </translation>
    </message>
    <message>
        <source> Current FPS: </source>
        <translation> Aktuelle FPS: </translation>
    </message>
    <message>
        <source>Frames: </source>
        <translation>Bilder: </translation>
    </message>
    <message>
        <source>Pixel Format: </source>
        <translation>Pixelformat: </translation>
    </message>
    <message>
        <source>Size H: </source>
        <translation>Größe H: </translation>
    </message>
    <message>
        <source> ,W: </source>
        <translation> ,B: </translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Full Screen Image</source>
        <translation>Bild im Vollbild</translation>
    </message>
    <message>
        <source>Show the image alone on the whole screen (F11 or Escape to leave)</source>
        <translation>Das Bild allein auf dem ganzen Bildschirm zeigen (F11 oder Escape zum Verlassen)</translation>
    </message>
    <message>
        <source>F11</source>
        <translation>F11</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Show where the frames go: stream counters, frame rates, drops and latency</source>
        <translation>Zeigt, wo die Bilder bleiben: Stromzähler, Bildraten, Verluste und Latenz</translation>
    </message>
    <message>
        <source>Statistics for </source>
        <translation>Statistik für </translation>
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
