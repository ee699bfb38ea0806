<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="da">
<context>
    <name>SignInButton</name>
    <message>
        <source>Sign in</source>
        <translation>Log på</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Log af</translation>
    </message>
    <message>
        <source>Sign out %1</source>
        <translation>Log %1 af</translation>
    </message>
    <message>
        <source>Sign in to Terrix Online</source>
        <translation>Log på Terrix Online</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Sign In</source>
        <translation>Log på</translation>
    </message>
</context>
</TS>
