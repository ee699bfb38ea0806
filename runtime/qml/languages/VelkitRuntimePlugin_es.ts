<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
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
        <translation>Propietario</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Creado</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>Última modificación</translation>
    </message>
</context>
<context>
    <name>PositionDisplayButton</name>
    <message>
        <source>Hide Position</source>
        <translation>Ocultar posición</translation>
    </message>
    <message>
        <source>Show Position</source>
        <translation>Mostrar posición</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Autopan</source>
        <translation>Desplazamiento automático</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navegación</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Brújula</translation>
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
        <translation>Datos del mapa © colaboradores de OpenStreetMap, CC BY-SA</translation>
    </message>
    <message>
        <source>The web map is not valid JSON.</source>
        <translation>El mapa web no es un JSON válido.</translation>
    </message>
    <message>
        <source>There was an error!</source>
        <translation>¡Se ha producido un error!</translation>
    </message>
    <message>
        <source>Basemap is not supported. Using default. </source>
        <translation>El mapa base no es compatible. Se usa el predeterminado. </translation>
    </message>
</context>
</TS>
