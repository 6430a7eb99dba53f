<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CameraTreeWindow</name>
    <message>
        <source>Detected Cameras</source>
        <translation>Erkannte Kameras</translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Options...</source>
        <translation>Startoptionen...</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force specific IP address to camera with given MAC address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action Command Broadcast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger over Ethernet - Action Commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>About LyrViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LyrViewer is a Qt application using the LyrApi API.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version: </source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open READ ONLY</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access:</source>
        <translation>Zugriff:</translation>
    </message>
    <message>
        <source>Select the access mode the camera shall be opened in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FULL ACCESS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>READ ONLY</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Adjust Packet Size</source>
        <translation>Paketgröße automatisch anpassen</translation>
    </message>
</context>
<context>
    <name>myApplication</name>
    <message>
        <source>&lt;Lyr Viewer&gt; A std exception occurred: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unknown exception occurred.</source>
        <translation>Eine unbekannte Ausnahme ist aufgetreten.</translation>
    </message>
</context>
</TS>
