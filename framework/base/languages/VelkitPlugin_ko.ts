<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>ImageChooserDialog</name>
    <message>
        <source>Images</source>
        <translation>이미지</translation>
    </message>
</context>
</TS>
