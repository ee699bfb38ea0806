#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// One of the provider's built-in tile pictures: its bytes, its format and its
// decoded image, loaded once per process.
struct BuiltInTile
{
    QByteArray data;
    QString format;
    QImage image;

    static const BuiltInTile& nullTile();
    static const BuiltInTile& errorTile();
};
