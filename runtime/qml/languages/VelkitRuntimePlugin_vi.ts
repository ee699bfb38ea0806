<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi">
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
        <translation>Loại</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Chủ sở hữu</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Ngày tạo</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>Sửa đổi lần cuối</translation>
    </message>
</context>
<context>
    <name>PositionDisplayButton</name>
    <message>
        <source>Hide Position</source>
        <translation>Ẩn vị trí</translation>
    </message>
    <message>
        <source>Show Position</source>
        <translation>Hiện vị trí</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Tắt</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Bật</translation>
    </message>
    <message>
        <source>Autopan</source>
        <translation>Tự động di chuyển</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Dẫn đường</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>La bàn</translation>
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
        <translation>Dữ liệu bản đồ © những người đóng góp OpenStreetMap, CC BY-SA</translation>
    </message>
    <message>
        <source>The web map is not valid JSON.</source>
        <translation>Bản đồ web không phải là JSON hợp lệ.</translation>
    </message>
    <message>
        <source>There was an error!</source>
        <translation>Đã xảy ra lỗi!</translation>
    </message>
    <message>
        <source>Basemap is not supported. Using default. </source>
        <translation>Bản đồ nền không được hỗ trợ. Đang dùng bản đồ mặc định. </translation>
    </message>
</context>
</TS>
