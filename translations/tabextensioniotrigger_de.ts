<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>IOTriggerWidget</name>
    <message>
        <source>Trigger IO</source>
        <translation>Trigger-E/A</translation>
    </message>
</context>
<context>
    <name>OutputLinesGroup</name>
    <message>
        <source>Output</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Selectable Output</source>
        <translation>Wählbarer Ausgang</translation>
    </message>
    <message>
        <source>Polarity:</source>
        <translation>Polarität:</translation>
    </message>
    <message>
        <source>Invert:</source>
        <translation>Invertieren:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>UserOutSel.:</source>
        <translation>UserOutSel.:</translation>
    </message>
    <message>
        <source>User Value:</source>
        <translation>Benutzerwert:</translation>
    </message>
    <message>
        <source>LineOutLevels</source>
        <translation>LineOutLevels</translation>
    </message>
    <message>
        <source>SyncLevels:</source>
        <translation>SyncLevels:</translation>
    </message>
</context>
<context>
    <name>TriggerInputGroup</name>
    <message>
        <source>Trigger - Input</source>
        <translation>Trigger - Eingang</translation>
    </message>
    <message>
        <source>Full Input configuration only if camera is not acquiring!</source>
        <translation>Vollständige Eingangskonfiguration nur, solange die Kamera keine Bilder aufnimmt!</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>Activ.:</source>
        <translation>Aktiv.:</translation>
    </message>
    <message>
        <source>Selector:</source>
        <translation>Auswahl:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <source>Line Sel.:</source>
        <translation>Leitungsausw.:</translation>
    </message>
    <message>
        <source>Rout.:</source>
        <translation>Rout.:</translation>
    </message>
    <message>
        <source>SW Trigger</source>
        <translation>SW-Trigger</translation>
    </message>
    <message>
        <source>Acquisition</source>
        <translation>Bildaufnahme</translation>
    </message>
    <message>
        <source>FrameCount:</source>
        <translation>FrameCount:</translation>
    </message>
    <message>
        <source>Exp. Auto:</source>
        <translation>Bel. Auto:</translation>
    </message>
    <message>
        <source>Exp. Mode:</source>
        <translation>Bel.-Modus:</translation>
    </message>
    <message>
        <source>Quick Settings: Trigger Mode</source>
        <translation>Schnelleinstellung: Trigger-Modus</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Flanke</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <source>Bulk</source>
        <translation>Bulk</translation>
    </message>
</context>
</TS>
