#pragma once

#include <QByteArray>
#include <QString>

namespace VelkitNetworking {

// The framework's text encodings: 0 UTF-8, 1 Latin-1, 2 the local 8-bit
// encoding, 3 UTF-16. This plugin carries its own build of the conversions.
namespace StringUtility {

QString toString(const QByteArray& bytes, int encoding);
QByteArray toStringData(const QString& text, int encoding);

} // namespace StringUtility
} // namespace VelkitNetworking
