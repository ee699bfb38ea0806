<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs">
<context>
    <name>SignInButton</name>
    <message>
        <source>Sign in</source>
        <translation>Přihlásit se</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Odhlásit se</translation>
    </message>
    <message>
        <source>Sign out %1</source>
        <translation>Odhlásit %1</translation>
    </message>
    <message>
        <source>Sign in to Terrix Online</source>
        <translation>Přihlásit se do Terrix Online</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Sign In</source>
        <translation>Přihlášení</translation>
    </message>
</context>
</TS>
