<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hr">
<context>
    <name>SignInButton</name>
    <message>
        <source>Sign in</source>
        <translation>Prijava</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Odjava</translation>
    </message>
    <message>
        <source>Sign out %1</source>
        <translation>Odjavi %1</translation>
    </message>
    <message>
        <source>Sign in to Terrix Online</source>
        <translation>Prijava na Terrix Online</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Sign In</source>
        <translation>Prijava</translation>
    </message>
</context>
</TS>
