<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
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
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Proprietario</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Creato</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>Ultima modifica</translation>
    </message>
</context>
<context>
    <name>PositionDisplayButton</name>
    <message>
        <source>Hide Position</source>
        <translation>Nascondi posizione</translation>
    </message>
    <message>
        <source>Show Position</source>
        <translation>Mostra posizione</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Disattivato</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Attivato</translation>
    </message>
    <message>
        <source>Autopan</source>
        <translation>Panoramica automatica</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigazione</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Bussola</translation>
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
        <translation>Dati della mappa © collaboratori di OpenStreetMap, CC BY-SA</translation>
    </message>
    <message>
        <source>The web map is not valid JSON.</source>
        <translation>La mappa web non è un JSON valido.</translation>
    </message>
    <message>
        <source>There was an error!</source>
        <translation>Si è verificato un errore!</translation>
    </message>
    <message>
        <source>Basemap is not supported. Using default. </source>
        <translation>La mappa di base non è supportata. Viene usata quella predefinita. </translation>
    </message>
</context>
</TS>
