#pragma once

// Readable GoogleTest output for the Qt types the tests compare. Force-included
// into every test source.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& value, std::ostream* os)
{
    *os << '"' << value.toStdString() << '"';
}

inline void PrintTo(const QByteArray& value, std::ostream* os)
{
    *os << "QByteArray(" << value.toHex(' ').toStdString() << ')';
}

inline void PrintTo(const QColor& value, std::ostream* os)
{
    *os << value.name(QColor::HexArgb).toStdString();
}

inline void PrintTo(const QVariant& value, std::ostream* os)
{
    *os << "QVariant(" << value.typeName() << ", " << value.toString().toStdString() << ')';
}
