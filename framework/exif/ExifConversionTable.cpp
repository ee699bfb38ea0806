/*
 * Turns a tag's script value into an EXIF value of the type and element count that the tag calls
 * for. The knowledge sits in three constant tables, one per tag group. convert() asks find() for
 * the row, find() picks the table by group and findIn() scans it; the row's conversion then
 * selects the ExifValueConverter function. No state is kept between calls. Supporting another tag
 * takes only a row, while a new Conversion also needs a case in convert().
 */
#include "ExifConversionTable.h"

#include "ExifTag.h"
#include "ExifValueConverter.h"

#include <cstddef>

namespace {

using Row = ExifConversionTable::Row;
using C = ExifConversionTable::Conversion;

// Rows are grouped by conversion, not sorted by number. A count of 0 stands where the length
// varies: strip offsets and byte counts have one element per strip, and names have any length.
// Fixed counts follow the tag's structure, such as 768 for the transfer function, which is 3
// tables of 256 entries, or 6 for the chromaticities, an x and a y for each of three primaries.
const Row kImageRows[] = {
    { ExifTag::ImageWidth, C::Long, 1 },
    { ExifTag::ImageLength, C::Long, 1 },
    { ExifTag::ImageStripOffsets, C::Long, 0 },
    { ExifTag::ImageRowsPerStrip, C::Long, 1 },
    { ExifTag::ImageStripByteCounts, C::Long, 0 },
    { ExifTag::ImageBitsPerSample, C::Short, 3 },
    { ExifTag::ImageCompression, C::Short, 1 },
    { ExifTag::ImagePhotometricInterpretation, C::Short, 1 },
    { ExifTag::ImageOrientation, C::Short, 1 },
    { ExifTag::ImageSamplesPerPixel, C::Short, 1 },
    { ExifTag::ImagePlanarConfiguration, C::Short, 1 },
    { ExifTag::ImageYCbCrSubSampling, C::Short, 2 },
    { ExifTag::ImageResolutionUnit, C::Short, 1 },
    { ExifTag::ImageTransferFunction, C::Short, 768 },
    { ExifTag::ImageRating, C::Short, 1 },
    { ExifTag::ImageRatingPercent, C::Short, 1 },
    { ExifTag::ImageXResolution, C::Rational, 1 },
    { ExifTag::ImageYResolution, C::Rational, 1 },
    { ExifTag::ImageWhitePoint, C::Rational, 2 },
    { ExifTag::ImagePrimaryChromaciticies, C::Rational, 6 },
    { ExifTag::ImageYCbCrCoefficients, C::Rational, 3 },
    { ExifTag::ImageReferenceBlackWhite, C::Rational, 6 },
    { ExifTag::ImageLensSpecification, C::Rational, 4 },
    { ExifTag::ImageDateTime, C::Ascii, 20 },
    { ExifTag::ImageDescription, C::Ascii, 0 },
    { ExifTag::ImageMake, C::Ascii, 0 },
    { ExifTag::ImageModel, C::Ascii, 0 },
    { ExifTag::ImageSoftware, C::Ascii, 0 },
    { ExifTag::ImageArtist, C::Ascii, 0 },
    { ExifTag::ImageCopyright, C::Ascii, 0 },
    { ExifTag::ImageLensMake, C::Ascii, 0 },
    { ExifTag::ImageLensModel, C::Ascii, 0 },
    { ExifTag::ImageLensSerialNumber, C::Ascii, 0 },
    { ExifTag::ImageXPTitle, C::Utf16, 0 },
    { ExifTag::ImageXPComment, C::Utf16, 0 },
    { ExifTag::ImageXPAuthor, C::Utf16, 0 },
    { ExifTag::ImageXPKeywords, C::Utf16, 0 },
    { ExifTag::ImageXPSubject, C::Utf16, 0 },
};

// An ASCII count in EXIF includes the closing zero byte, so a time written as YYYY:MM:DD HH:MM:SS
// has 19 characters and a count of 20. Shutter speed, brightness and exposure bias are signed
// because they can be below zero, as a bias of -1/3 is. The subject area has no fixed count, as it
// may be a point, a circle or a rectangle, given by 2, 3 or 4 numbers.
const Row kExtendedRows[] = {
    { ExifTag::ExtendedExifVersion, C::Undefined, 4 },
    { ExifTag::ExtendedFlashPixVersion, C::Undefined, 4 },
    { ExifTag::ExtendedComponentsConfiguration, C::Undefined, 4 },
    { ExifTag::ExtendedFileSource, C::Undefined, 1 },
    { ExifTag::ExtendedSceneType, C::Undefined, 1 },
    { ExifTag::ExtendedMakerNote, C::Undefined, 0 },
    // A user comment names its character code in its first eight bytes.
    { ExifTag::ExtendedUserComment, C::Comment, 0 },
    { ExifTag::ExtendedOecf, C::Undefined, 0 },
    { ExifTag::ExtendedSpatialFrequencyResponse, C::Undefined, 0 },
    { ExifTag::ExtendedCfaPattern, C::Undefined, 0 },
    { ExifTag::ExtendedDeviceSettingDescription, C::Undefined, 0 },
    { ExifTag::ExtendedColorSpace, C::Short, 1 },
    { ExifTag::ExtendedExposureProgram, C::Short, 1 },
    { ExifTag::ExtendedMeteringMode, C::Short, 1 },
    { ExifTag::ExtendedLightSource, C::Short, 1 },
    { ExifTag::ExtendedFlash, C::Short, 1 },
    { ExifTag::ExtendedFocalPlaneResolutionUnit, C::Short, 1 },
    { ExifTag::ExtendedSensingMethod, C::Short, 1 },
    { ExifTag::ExtendedCustomRendered, C::Short, 1 },
    { ExifTag::ExtendedExposureMode, C::Short, 1 },
    { ExifTag::ExtendedWhiteBalance, C::Short, 1 },
    { ExifTag::ExtendedFocalLengthIn35mmFilm, C::Short, 1 },
    { ExifTag::ExtendedSceneCaptureType, C::Short, 1 },
    { ExifTag::ExtendedGainControl, C::Short, 1 },
    { ExifTag::ExtendedContrast, C::Short, 1 },
    { ExifTag::ExtendedSaturation, C::Short, 1 },
    { ExifTag::ExtendedSharpness, C::Short, 1 },
    { ExifTag::ExtendedSubjectDistanceRange, C::Short, 1 },
    { ExifTag::ExtendedSubjectLocation, C::Short, 2 },
    { ExifTag::ExtendedISOSpeedRatings, C::Short, 0 },
    { ExifTag::ExtendedSubjectArea, C::Short, 0 },
    { ExifTag::ExtendedPixelXDimension, C::Long, 1 },
    { ExifTag::ExtendedPixelYDimension, C::Long, 1 },
    { ExifTag::ExtendedCompressedBitsPerPixel, C::Rational, 1 },
    { ExifTag::ExtendedExposureTime, C::Rational, 1 },
    { ExifTag::ExtendedFNumber, C::Rational, 1 },
    { ExifTag::ExtendedApertureValue, C::Rational, 1 },
    { ExifTag::ExtendedMaxApertureValue, C::Rational, 1 },
    { ExifTag::ExtendedSubjectDistance, C::Rational, 1 },
    { ExifTag::ExtendedFocalLength, C::Rational, 1 },
    { ExifTag::ExtendedFlashEnergy, C::Rational, 1 },
    { ExifTag::ExtendedFocalPlaneXResolution, C::Rational, 1 },
    { ExifTag::ExtendedFocalPlaneYResolution, C::Rational, 1 },
    { ExifTag::ExtendedExposureIndex, C::Rational, 1 },
    { ExifTag::ExtendedDigitalZoomRatio, C::Rational, 1 },
    { ExifTag::ExtendedShutterSpeedValue, C::SignedRational, 1 },
    { ExifTag::ExtendedBrightnessValue, C::SignedRational, 1 },
    { ExifTag::ExtendedExposureBiasValue, C::SignedRational, 1 },
    { ExifTag::ExtendedRelatedSoundFile, C::Ascii, 13 },
    { ExifTag::ExtendedDateTimeOriginal, C::Ascii, 20 },
    { ExifTag::ExtendedDateTimeDigitized, C::Ascii, 20 },
    { ExifTag::ExtendedImageUniqueId, C::Ascii, 33 },
    { ExifTag::ExtendedSubSecTime, C::Ascii, 0 },
    { ExifTag::ExtendedSubSecTimeOriginal, C::Ascii, 0 },
    { ExifTag::ExtendedSubSecTimeDigitized, C::Ascii, 0 },
    { ExifTag::ExtendedSpectralSensitivity, C::Ascii, 0 },
};

// A reference is one letter and its closing zero byte, hence 2; a date stamp is 10 characters and
// a zero byte, hence 11. Latitude and longitude take three rationals for degrees, minutes and
// seconds. ExifGps reads a position only from exactly three, so these counts must stay in step
// with it.
const Row kGpsRows[] = {
    { ExifTag::GpsVersionId, C::Byte, 4 },
    { ExifTag::GpsAltitudeRef, C::Byte, 1 },
    { ExifTag::GpsLatitudeRef, C::Ascii, 2 },
    { ExifTag::GpsLongitudeRef, C::Ascii, 2 },
    { ExifTag::GpsStatus, C::Ascii, 2 },
    { ExifTag::GpsMeasureMode, C::Ascii, 2 },
    { ExifTag::GpsSpeedRef, C::Ascii, 2 },
    { ExifTag::GpsTrackRef, C::Ascii, 2 },
    { ExifTag::GpsImageDirectionRef, C::Ascii, 2 },
    { ExifTag::GpsDestLatitudeRef, C::Ascii, 2 },
    { ExifTag::GpsDestLongitudeRef, C::Ascii, 2 },
    { ExifTag::GpsDestBearingRef, C::Ascii, 2 },
    { ExifTag::GpsDestDistanceRef, C::Ascii, 2 },
    { ExifTag::GpsDateStamp, C::Ascii, 11 },
    { ExifTag::GpsSatellites, C::Ascii, 0 },
    { ExifTag::GpsMapDatum, C::Ascii, 0 },
    { ExifTag::GpsLatitude, C::Rational, 3 },
    { ExifTag::GpsLongitude, C::Rational, 3 },
    { ExifTag::GpsTimeStamp, C::Rational, 3 },
    { ExifTag::GpsDestLatitude, C::Rational, 3 },
    { ExifTag::GpsDestLongitude, C::Rational, 3 },
    { ExifTag::GpsAltitude, C::Rational, 1 },
    { ExifTag::GpsDop, C::Rational, 1 },
    { ExifTag::GpsSpeed, C::Rational, 1 },
    { ExifTag::GpsTrack, C::Rational, 1 },
    { ExifTag::GpsImageDirection, C::Rational, 1 },
    { ExifTag::GpsDestBearing, C::Rational, 1 },
    { ExifTag::GpsDestDistance, C::Rational, 1 },
    { ExifTag::GpsHorizontalPositionError, C::Rational, 1 },
    { ExifTag::GpsProcessingMethod, C::Undefined, 0 },
    { ExifTag::GpsAreaInformation, C::Undefined, 0 },
    { ExifTag::GpsDifferential, C::Short, 1 },
};

// Takes the table as a reference to an array so that N is deduced and the loop covers exactly its
// rows; a plain pointer would lose the length. The first match wins, so a second row for the same
// tag would have no effect.
template <std::size_t N>
Row findIn(const Row (&rows)[N], int tag)
{
    for (const Row& row : rows) {
        if (row.tag == tag)
            return row;
    }
    // A missing row is not an error: the tag keeps its number and gets the general conversion.
    return Row { tag, C::General, 0 };
}

} // namespace

// A tag is sought only in the table of the given group, so an image tag asked for with GpsGroup
// gets the General row.
ExifConversionTable::Row ExifConversionTable::find(Group group, int tag)
{
    switch (group) {
    case ImageGroup:
        return findIn(kImageRows, tag);
    case ExtendedGroup:
        return findIn(kExtendedRows, tag);
    case GpsGroup:
        return findIn(kGpsRows, tag);
    }
    // Reached only with a group outside the enum.
    return Row { tag, General, 0 };
}

// For example, GpsLatitudeRef in GpsGroup finds the row with Ascii and 2, so its value goes to
// toExifValueAscii() with a count of 2.
ExifValue ExifConversionTable::convert(Group group, int tag, const QVariant& value)
{
    const Row row = find(group, tag);
    switch (row.conversion) {
    // No table names General, so this case serves the tags without a row and the count here is 0.
    case General:
        return ExifValueConverter::toExifValue(value, row.count);
    case Ascii:
        return ExifValueConverter::toExifValueAscii(value, row.count);
    case Byte:
        // The template argument sets the element width: 8 bits here, 16 for Short and 32 for Long.
        return ExifValueConverter::toExifValueNumber<quint8>(value, row.count);
    case Short:
        return ExifValueConverter::toExifValueNumber<quint16>(value, row.count);
    case Long:
        return ExifValueConverter::toExifValueNumber<quint32>(value, row.count);
    case Rational:
        return ExifValueConverter::toExifValueRational(value, row.count);
    case SignedRational:
        return ExifValueConverter::toExifValueSignedRational(value, row.count);
    case Undefined:
        return ExifValueConverter::toExifValueUndefined(value, row.count);
    case Utf16:
        // The one conversion that takes no count; a number other than 0 in a Utf16 row would be
        // ignored.
        return ExifValueConverter::toExifValueUtf16(value);
    case Comment:
        return ExifValueConverter::toExifValueComment(value, row.count);
    }
    // Each Conversion returns from its own case, so only a value outside the enum gets here.
    return ExifValue();
}
