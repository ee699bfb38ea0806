<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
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
        <translation>النوع</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>المالك</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>تاريخ الإنشاء</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>آخر تعديل</translation>
    </message>
</context>
<context>
    <name>PositionDisplayButton</name>
    <message>
        <source>Hide Position</source>
        <translation>إخفاء الموقع</translation>
    </message>
    <message>
        <source>Show Position</source>
        <translation>إظهار الموقع</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>On</source>
        <translation>تشغيل</translation>
    </message>
    <message>
        <source>Autopan</source>
        <translation>تحريك تلقائي</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>ملاحة</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>بوصلة</translation>
    </message>
</context>
<context>
    <name>ScaleBar</name>
    <message>
        <source>km</source>
        <translation>كم</translation>
    </message>
    <message>
        <source>m</source>
        <translation>م</translation>
    </message>
</context>
<context>
    <name>WebMap</name>
    <message>
        <source>Map data © OpenStreetMap contributors, CC BY-SA</source>
        <translation>بيانات الخريطة © المساهمون في OpenStreetMap، CC BY-SA</translation>
    </message>
    <message>
        <source>The web map is not valid JSON.</source>
        <translation>الخريطة على الويب ليست JSON صالحًا.</translation>
    </message>
    <message>
        <source>There was an error!</source>
        <translation>حدث خطأ!</translation>
    </message>
    <message>
        <source>Basemap is not supported. Using default. </source>
        <translation>الخريطة الأساسية غير مدعومة. يتم استخدام الافتراضية. </translation>
    </message>
</context>
</TS>
