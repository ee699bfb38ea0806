<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>SignInButton</name>
    <message>
        <source>Sign in</source>
        <translation>Oturum aç</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Oturumu kapat</translation>
    </message>
    <message>
        <source>Sign out %1</source>
        <translation>%1 oturumunu kapat</translation>
    </message>
    <message>
        <source>Sign in to Terrix Online</source>
        <translation>Terrix Online'da oturum aç</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Sign In</source>
        <translation>Oturum Aç</translation>
    </message>
</context>
</TS>
