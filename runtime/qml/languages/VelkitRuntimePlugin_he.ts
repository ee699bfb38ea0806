<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="he">
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string 'LTR' in left-to-right languages or to 'RTL' in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>PortalItemsView</name>
    <message>
        <source>Type</source>
        <translation>סוג</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>בעלים</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>נוצר</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>שונה לאחרונה</translation>
    </message>
</context>
<context>
    <name>PositionDisplayButton</name>
    <message>
        <source>Hide Position</source>
        <translation>הסתרת מיקום</translation>
    </message>
    <message>
        <source>Show Position</source>
        <translation>הצגת מיקום</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>כבוי</translation>
    </message>
    <message>
        <source>On</source>
        <translation>פועל</translation>
    </message>
    <message>
        <source>Autopan</source>
        <translation>גלילה אוטומטית</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>ניווט</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>מצפן</translation>
    </message>
</context>
<context>
    <name>ScaleBar</name>
    <message>
        <source>km</source>
        <translation>ק"מ</translation>
    </message>
    <message>
        <source>m</source>
        <translation>מ'</translation>
    </message>
</context>
<context>
    <name>WebMap</name>
    <message>
        <source>Map data © OpenStreetMap contributors, CC BY-SA</source>
        <translation>נתוני מפה © תורמי OpenStreetMap, CC BY-SA</translation>
    </message>
    <message>
        <source>The web map is not valid JSON.</source>
        <translation>מפת האינטרנט אינה JSON תקין.</translation>
    </message>
    <message>
        <source>There was an error!</source>
        <translation>אירעה שגיאה!</translation>
    </message>
    <message>
        <source>Basemap is not supported. Using default. </source>
        <translation>מפת הבסיס אינה נתמכת. נעשה שימוש בברירת המחדל. </translation>
    </message>
</context>
</TS>
