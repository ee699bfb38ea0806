<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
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
        <translation>유형</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>소유자</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>생성일</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>마지막 수정일</translation>
    </message>
</context>
<context>
    <name>PositionDisplayButton</name>
    <message>
        <source>Hide Position</source>
        <translation>위치 숨기기</translation>
    </message>
    <message>
        <source>Show Position</source>
        <translation>위치 표시</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>끄기</translation>
    </message>
    <message>
        <source>On</source>
        <translation>켜기</translation>
    </message>
    <message>
        <source>Autopan</source>
        <translation>자동 이동</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>내비게이션</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>나침반</translation>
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
        <translation>지도 데이터 © OpenStreetMap 기여자, CC BY-SA</translation>
    </message>
    <message>
        <source>The web map is not valid JSON.</source>
        <translation>웹 맵이 올바른 JSON이 아닙니다.</translation>
    </message>
    <message>
        <source>There was an error!</source>
        <translation>오류가 발생했습니다!</translation>
    </message>
    <message>
        <source>Basemap is not supported. Using default. </source>
        <translation>베이스맵이 지원되지 않습니다. 기본값을 사용합니다. </translation>
    </message>
</context>
</TS>
