<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sr">
<context>
    <name>SignInButton</name>
    <message>
        <source>Sign in</source>
        <translation>Пријава</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Одјава</translation>
    </message>
    <message>
        <source>Sign out %1</source>
        <translation>Одјави %1</translation>
    </message>
    <message>
        <source>Sign in to Terrix Online</source>
        <translation>Пријава на Terrix Online</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Sign In</source>
        <translation>Пријава</translation>
    </message>
</context>
</TS>
