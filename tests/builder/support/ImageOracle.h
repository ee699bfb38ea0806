#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Outside readers of the pictures and catalogues the builder writes.
namespace ImageOracle {

struct Frame
{
    int width = 0;
    int height = 0;
    bool opaque = false;
    QString format;
};

// Every picture of the file as ImageMagick's identify reads it (several for
// an ICO); empty when identify cannot read the file.
QList<Frame> identify(const QString& path);

// The asset catalogue file as Python's json module reads it
// (check-contents-json.py); empty when it does not parse.
QJsonObject contentsJson(const QString& path);

} // namespace ImageOracle
