<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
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
        <translation>Tür</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Sahip</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Oluşturulma</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>Son değişiklik</translation>
    </message>
</context>
<context>
    <name>PositionDisplayButton</name>
    <message>
        <source>Hide Position</source>
        <translation>Konumu gizle</translation>
    </message>
    <message>
        <source>Show Position</source>
        <translation>Konumu göster</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Kapalı</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Açık</translation>
    </message>
    <message>
        <source>Autopan</source>
        <translation>Otomatik kaydırma</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Navigasyon</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Pusula</translation>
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
        <translation>Harita verileri © OpenStreetMap katkıda bulunanlar, CC BY-SA</translation>
    </message>
    <message>
        <source>The web map is not valid JSON.</source>
        <translation>Web haritası geçerli bir JSON değil.</translation>
    </message>
    <message>
        <source>There was an error!</source>
        <translation>Bir hata oluştu!</translation>
    </message>
    <message>
        <source>Basemap is not supported. Using default. </source>
        <translation>Altlık harita desteklenmiyor. Varsayılan kullanılıyor. </translation>
    </message>
</context>
</TS>
