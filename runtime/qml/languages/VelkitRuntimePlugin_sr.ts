<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sr">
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
        <translation>Врста</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Власник</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Направљено</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>Последња измена</translation>
    </message>
</context>
<context>
    <name>PositionDisplayButton</name>
    <message>
        <source>Hide Position</source>
        <translation>Сакриј положај</translation>
    </message>
    <message>
        <source>Show Position</source>
        <translation>Прикажи положај</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Искључено</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Укључено</translation>
    </message>
    <message>
        <source>Autopan</source>
        <translation>Аутоматско померање</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Навигација</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Компас</translation>
    </message>
</context>
<context>
    <name>ScaleBar</name>
    <message>
        <source>km</source>
        <translation>км</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
</context>
<context>
    <name>WebMap</name>
    <message>
        <source>Map data © OpenStreetMap contributors, CC BY-SA</source>
        <translation>Подаци карте © сарадници OpenStreetMap-а, CC BY-SA</translation>
    </message>
    <message>
        <source>The web map is not valid JSON.</source>
        <translation>Веб карта није исправан JSON.</translation>
    </message>
    <message>
        <source>There was an error!</source>
        <translation>Дошло је до грешке!</translation>
    </message>
    <message>
        <source>Basemap is not supported. Using default. </source>
        <translation>Основна карта није подржана. Користи се подразумевана. </translation>
    </message>
</context>
</TS>
