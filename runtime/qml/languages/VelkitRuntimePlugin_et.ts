<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="et">
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string 'LTR' in left-to-right languages or to 'RTL' in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>PortalItemsView</name>
    <message>
        <source>Type</source>
        <translation>Tüüp</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Omanik</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Loodud</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>Viimati muudetud</translation>
    </message>
</context>
<context>
    <name>PositionDisplayButton</name>
    <message>
        <source>Hide Position</source>
        <translation>Peida asukoht</translation>
    </message>
    <message>
        <source>Show Position</source>
        <translation>Näita asukohta</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Väljas</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Sees</translation>
    </message>
    <message>
        <source>Autopan</source>
        <translation>Automaatne nihutamine</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigeerimine</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Kompass</translation>
    </message>
</context>
<context>
    <name>ScaleBar</name>
    <message>
        <source>km</source>
        <translation>km</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
</context>
<context>
    <name>WebMap</name>
    <message>
        <source>Map data © OpenStreetMap contributors, CC BY-SA</source>
        <translation>Kaardiandmed © OpenStreetMapi kaastöölised, CC BY-SA</translation>
    </message>
    <message>
        <source>The web map is not valid JSON.</source>
        <translation>Veebikaart ei ole kehtiv JSON.</translation>
    </message>
    <message>
        <source>There was an error!</source>
        <translation>Tekkis viga!</translation>
    </message>
    <message>
        <source>Basemap is not supported. Using default. </source>
        <translation>Aluskaarti ei toetata. Kasutatakse vaikekaarti. </translation>
    </message>
</context>
</TS>
