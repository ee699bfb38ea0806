#pragma once

// The REST literals of image services: export image formats, pixel types,
// interpolations, mosaic methods and mosaic operations. A value outside a
// table gives the empty text.

#include <QString>

namespace VexaRuntimeQt {

enum ImageFormat : int {
    ImageFormatBmp = 0,
    ImageFormatGif = 1,
    ImageFormatJpg = 2,
    ImageFormatJpgPng = 3,
    ImageFormatPng = 4,
    ImageFormatPng24 = 5,
    ImageFormatPng8 = 6,
    ImageFormatTiff = 7,
};

enum Interpolation : int {
    InterpolationBilinear = 0,
    InterpolationCubicConvolution = 1,
    InterpolationMajority = 2,
    InterpolationNearestNeighbor = 3,
};

enum PixelType : int {
    PixelTypeC128 = 0,
    PixelTypeC64 = 1,
    PixelTypeF32 = 2,
    PixelTypeF64 = 3,
    PixelTypeS16 = 4,
    PixelTypeS32 = 5,
    PixelTypeS8 = 6,
    PixelTypeU1 = 7,
    PixelTypeU16 = 8,
    PixelTypeU2 = 9,
    PixelTypeU32 = 10,
    PixelTypeU4 = 11,
    PixelTypeU8 = 12,
    PixelTypeUnknown = 13,
};

enum MosaicMethod : int {
    MosaicMethodNone = 0,
    MosaicMethodAttribute = 1,
    MosaicMethodCenter = 2,
    MosaicMethodLockRaster = 3,
    MosaicMethodNadir = 4,
    MosaicMethodNorthwest = 5,
    MosaicMethodSeamline = 6,
    MosaicMethodViewpoint = 7,
};

enum MosaicOperation : int {
    MosaicOperationBlend = 0,
    MosaicOperationFirst = 1,
    MosaicOperationLast = 2,
    MosaicOperationMax = 3,
    MosaicOperationMean = 4,
    MosaicOperationMin = 5,
};

QString imageFormatToString(int value);
QString interpolationToString(int value);
QString pixelTypeToString(int value);
// Case-sensitive; any other text ("NoType", "u16") gives Unknown.
PixelType pixelTypeFromString(const QString& text);
QString mosaicMethodToString(int value);
QString mosaicOperationToString(int value);

} // namespace VexaRuntimeQt
