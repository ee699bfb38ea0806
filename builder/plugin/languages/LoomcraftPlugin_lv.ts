<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="lv">
<context>
    <name>SignInButton</name>
    <message>
        <source>Sign in</source>
        <translation>Pierakstīties</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Izrakstīties</translation>
    </message>
    <message>
        <source>Sign out %1</source>
        <translation>Izrakstīt %1</translation>
    </message>
    <message>
        <source>Sign in to Terrix Online</source>
        <translation>Pierakstīties Terrix Online</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Sign In</source>
        <translation>Pierakstīšanās</translation>
    </message>
</context>
</TS>
