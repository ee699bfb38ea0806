<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi">
<context>
    <name>SignInButton</name>
    <message>
        <source>Sign in</source>
        <translation>Đăng nhập</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Đăng xuất</translation>
    </message>
    <message>
        <source>Sign out %1</source>
        <translation>Đăng xuất %1</translation>
    </message>
    <message>
        <source>Sign in to Terrix Online</source>
        <translation>Đăng nhập vào Terrix Online</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Sign In</source>
        <translation>Đăng nhập</translation>
    </message>
</context>
</TS>
