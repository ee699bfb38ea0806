<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th">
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
        <translation>ประเภท</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>เจ้าของ</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>สร้างเมื่อ</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>แก้ไขล่าสุด</translation>
    </message>
</context>
<context>
    <name>PositionDisplayButton</name>
    <message>
        <source>Hide Position</source>
        <translation>ซ่อนตำแหน่ง</translation>
    </message>
    <message>
        <source>Show Position</source>
        <translation>แสดงตำแหน่ง</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>ปิด</translation>
    </message>
    <message>
        <source>On</source>
        <translation>เปิด</translation>
    </message>
    <message>
        <source>Autopan</source>
        <translation>เลื่อนอัตโนมัติ</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>การนำทาง</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>เข็มทิศ</translation>
    </message>
</context>
<context>
    <name>ScaleBar</name>
    <message>
        <source>km</source>
        <translation>กม.</translation>
    </message>
    <message>
        <source>m</source>
        <translation>ม.</translation>
    </message>
</context>
<context>
    <name>WebMap</name>
    <message>
        <source>Map data © OpenStreetMap contributors, CC BY-SA</source>
        <translation>ข้อมูลแผนที่ © ผู้ร่วมให้ข้อมูล OpenStreetMap, CC BY-SA</translation>
    </message>
    <message>
        <source>The web map is not valid JSON.</source>
        <translation>เว็บแมปไม่ใช่ JSON ที่ถูกต้อง</translation>
    </message>
    <message>
        <source>There was an error!</source>
        <translation>เกิดข้อผิดพลาด!</translation>
    </message>
    <message>
        <source>Basemap is not supported. Using default. </source>
        <translation>ไม่รองรับแผนที่ฐานนี้ ใช้ค่าเริ่มต้นแทน </translation>
    </message>
</context>
</TS>
