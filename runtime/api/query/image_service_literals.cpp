#include "query/image_service_literals.h"

#include "vocabulary/value_text_table.h"

namespace VexaRuntimeQt {

namespace {

constexpr Value_text image_format_texts[] = {
    { 0, "bmp" }, { 1, "gif" }, { 2, "jpg" }, { 3, "jpgpng" }, { 4, "png" }, { 5, "png24" }, { 6, "png8" }, { 7, "tiff" },
};

constexpr Value_text interpolation_texts[] = {
    { 0, "BilinearInterpolation" },
    { 1, "CubicConvolution" },
    { 2, "Majority" },
    { 3, "NearestNeighbor" },
};

constexpr Value_text pixel_type_texts[] = {
    { 0, "C128" }, { 1, "C64" }, { 2, "F32" }, { 3, "F64" }, { 4, "S16" }, { 5, "S32" }, { 6, "S8" },
    { 7, "U1" }, { 8, "U16" }, { 9, "U2" }, { 10, "U32" }, { 11, "U4" }, { 12, "U8" }, { 13, "Unknown" },
};

constexpr Value_text mosaic_method_texts[] = {
    { 0, "vexaMosaicNone" },
    { 1, "vexaMosaicAttribute" },
    { 2, "vexaMosaicCenter" },
    { 3, "vexaMosaicLockRaster" },
    { 4, "vexaMosaicNadir" },
    { 5, "vexaMosaicNorthwest" },
    { 6, "vexaMosaicSeamline" },
    { 7, "vexaMosaicViewpoint" },
};

constexpr Value_text mosaic_operation_texts[] = {
    { 0, "Blend" }, { 1, "First" }, { 2, "Last" }, { 3, "Max" }, { 4, "Mean" }, { 5, "Min" },
};

} // namespace

QString imageFormatToString(int value)
{
    return text_of(image_format_texts, value);
}

QString interpolationToString(int value)
{
    return text_of(interpolation_texts, value);
}

QString pixelTypeToString(int value)
{
    return text_of(pixel_type_texts, value);
}

PixelType pixelTypeFromString(const QString& text)
{
    // "Unknown" is written, never read: it is what any other text gives.
    const int value = value_of(pixel_type_texts, text, PixelTypeUnknown);
    return static_cast<PixelType>(value);
}

QString mosaicMethodToString(int value)
{
    return text_of(mosaic_method_texts, value);
}

QString mosaicOperationToString(int value)
{
    return text_of(mosaic_operation_texts, value);
}

} // namespace VexaRuntimeQt
