<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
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
        <translation>類型</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>擁有者</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>建立時間</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>上次修改時間</translation>
    </message>
</context>
<context>
    <name>PositionDisplayButton</name>
    <message>
        <source>Hide Position</source>
        <translation>隱藏位置</translation>
    </message>
    <message>
        <source>Show Position</source>
        <translation>顯示位置</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>On</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Autopan</source>
        <translation>自動平移</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>導航</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>指南針</translation>
    </message>
</context>
<context>
    <name>ScaleBar</name>
    <message>
        <source>km</source>
        <translation>公里</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
</context>
<context>
    <name>WebMap</name>
    <message>
        <source>Map data © OpenStreetMap contributors, CC BY-SA</source>
        <translation>地圖資料 © OpenStreetMap 貢獻者, CC BY-SA</translation>
    </message>
    <message>
        <source>The web map is not valid JSON.</source>
        <translation>網絡地圖不是有效的 JSON。</translation>
    </message>
    <message>
        <source>There was an error!</source>
        <translation>發生錯誤！</translation>
    </message>
    <message>
        <source>Basemap is not supported. Using default. </source>
        <translation>不支援此底圖。使用預設底圖。</translation>
    </message>
</context>
</TS>
