#pragma once

#include <QByteArray>
#include <QImage>
#include <QVector>

namespace TerrixLoomcraft {

// One ICO file holding several pictures. Qt's ICO writer encodes each
// picture as an ICO file of one entry; their entries are gathered into one
// directory before the pictures' data.
class IcoFile
{
public:
    // The file's bytes, the pictures in their order; empty when the ICO
    // writer is missing or refuses a picture.
    static QByteArray encode(const QVector<QImage>& images);
};

} // namespace TerrixLoomcraft
