<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="he">
<context>
    <name>SignInButton</name>
    <message>
        <source>Sign in</source>
        <translation>התחברות</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>התנתקות</translation>
    </message>
    <message>
        <source>Sign out %1</source>
        <translation>ניתוק %1</translation>
    </message>
    <message>
        <source>Sign in to Terrix Online</source>
        <translation>התחברות ל-Terrix Online</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Sign In</source>
        <translation>התחברות</translation>
    </message>
</context>
</TS>
