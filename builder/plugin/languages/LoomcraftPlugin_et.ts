<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="et">
<context>
    <name>SignInButton</name>
    <message>
        <source>Sign in</source>
        <translation>Logi sisse</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Logi välja</translation>
    </message>
    <message>
        <source>Sign out %1</source>
        <translation>Logi %1 välja</translation>
    </message>
    <message>
        <source>Sign in to Terrix Online</source>
        <translation>Logi sisse Terrix Online'i</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Sign In</source>
        <translation>Sisselogimine</translation>
    </message>
</context>
</TS>
