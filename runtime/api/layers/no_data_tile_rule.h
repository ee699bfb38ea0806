#pragma once

// The blank-tile rule of tiled map services: whether the answer to the
// service's "no data" tile request marks its ETag as the blank tiles' one.

#include <QByteArray>

namespace VexaRuntimeQt {

// An image with a pixel whose alpha is not 0x13 marks it; an image whose
// pixels all have alpha 0x13 does not. Bytes that are no image (or an image
// too large to decode here) mark it when one of them is 0x80 or more.
bool marks_no_data_etag(const QByteArray& bytes);

} // namespace VexaRuntimeQt
