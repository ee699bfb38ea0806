<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>SignInButton</name>
    <message>
        <source>Sign in</source>
        <translation>Zaloguj się</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Wyloguj się</translation>
    </message>
    <message>
        <source>Sign out %1</source>
        <translation>Wyloguj %1</translation>
    </message>
    <message>
        <source>Sign in to Terrix Online</source>
        <translation>Zaloguj się do Terrix Online</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Sign In</source>
        <translation>Logowanie</translation>
    </message>
</context>
</TS>
