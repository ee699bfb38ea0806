<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ro">
<context>
    <name>SignInButton</name>
    <message>
        <source>Sign in</source>
        <translation>Conectare</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Deconectare</translation>
    </message>
    <message>
        <source>Sign out %1</source>
        <translation>Deconectare %1</translation>
    </message>
    <message>
        <source>Sign in to Terrix Online</source>
        <translation>Conectare la Terrix Online</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Sign In</source>
        <translation>Conectare</translation>
    </message>
</context>
</TS>
