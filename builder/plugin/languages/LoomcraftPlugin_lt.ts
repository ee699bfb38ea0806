<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="lt">
<context>
    <name>SignInButton</name>
    <message>
        <source>Sign in</source>
        <translation>Prisijungti</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Atsijungti</translation>
    </message>
    <message>
        <source>Sign out %1</source>
        <translation>Atjungti %1</translation>
    </message>
    <message>
        <source>Sign in to Terrix Online</source>
        <translation>Prisijungti prie Terrix Online</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Sign In</source>
        <translation>Prisijungimas</translation>
    </message>
</context>
</TS>
