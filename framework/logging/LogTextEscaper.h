#pragma once

#include <QString>

// Keeps one message on one line of the log. Logged text often comes from
// outside (a link, a form, a server's reply): a line break in it could forge
// records that seem to come from the program, and other control characters
// could hide text from whoever reads the log in a terminal. Line feed,
// carriage return and tab become "\n", "\r" and "\t"; other control
// characters and the Unicode line and paragraph separators become "\uXXXX".
class LogTextEscaper
{
public:
    static QString escaped(const QString& text);
};
