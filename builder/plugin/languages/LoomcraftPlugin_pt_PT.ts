<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_PT">
<context>
    <name>SignInButton</name>
    <message>
        <source>Sign in</source>
        <translation>Iniciar sessão</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Terminar sessão</translation>
    </message>
    <message>
        <source>Sign out %1</source>
        <translation>Terminar a sessão de %1</translation>
    </message>
    <message>
        <source>Sign in to Terrix Online</source>
        <translation>Iniciar sessão no Terrix Online</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Sign In</source>
        <translation>Iniciar sessão</translation>
    </message>
</context>
</TS>
