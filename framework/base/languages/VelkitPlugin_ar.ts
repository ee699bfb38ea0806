<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>ImageChooserDialog</name>
    <message>
        <source>Images</source>
        <translation>صور</translation>
    </message>
</context>
</TS>
