/*
 * Gives QML a JPEG file's EXIF data through bindable properties, invokable methods and three
 * enumerations of tag numbers. A script passes a tag as a plain number, and the name of the method
 * it calls picks the directory in which that number is meant. The state is one header held by
 * value plus a flag for its validity, and all properties here share the signal exifChanged as
 * their notifier. The static conversion functions keep no state: they forward to
 * ExifValueConverter, which holds the rules for types, counts and rounding.
 */
#pragma once

#include "ExifHeader.h"
#include "ExifTag.h"
#include "ExifValueConverter.h"
#include "files/FileInfo.h"

#include <QVariant>

// The EXIF tags of one JPEG file for QML: a FileInfo that loads the file's
// EXIF block whenever its path is set, lets scripts read, change and remove
// tags and the GPS position, and writes the block back with save().
class ExifInfo : public FileInfo
{
    Q_OBJECT

    Q_PROPERTY(bool isExifValid READ isExifValid NOTIFY exifChanged)
    Q_PROPERTY(QVariantList imageTags READ imageTags NOTIFY exifChanged)
    Q_PROPERTY(QVariantList extendedTags READ extendedTags NOTIFY exifChanged)
    Q_PROPERTY(QVariantList gpsTags READ gpsTags NOTIFY exifChanged)
    Q_PROPERTY(double gpsLongitude READ gpsLongitude WRITE setGpsLongitude NOTIFY exifChanged)
    Q_PROPERTY(double gpsLatitude READ gpsLatitude WRITE setGpsLatitude NOTIFY exifChanged)
    Q_PROPERTY(double gpsAltitude READ gpsAltitude WRITE setGpsAltitude NOTIFY exifChanged)

public:
    // QML reads enumerations only from the type's own meta-object, so the
    // tag groups are declared here again, each enumerator equal to ExifTag's.
    enum ImageTag {
        // A tag missing from this list can still be reached by its number, since the methods take
        // int, but QML has no name for it. A tag new in ExifTag therefore needs a line here as
        // well.
        ImageWidth = ExifTag::ImageWidth,
        ImageLength = ExifTag::ImageLength,
        ImageBitsPerSample = ExifTag::ImageBitsPerSample,
        ImageCompression = ExifTag::ImageCompression,
        ImagePhotometricInterpretation = ExifTag::ImagePhotometricInterpretation,
        ImageOrientation = ExifTag::ImageOrientation,
        ImageSamplesPerPixel = ExifTag::ImageSamplesPerPixel,
        ImagePlanarConfiguration = ExifTag::ImagePlanarConfiguration,
        ImageYCbCrSubSampling = ExifTag::ImageYCbCrSubSampling,
        ImageXResolution = ExifTag::ImageXResolution,
        ImageYResolution = ExifTag::ImageYResolution,
        ImageResolutionUnit = ExifTag::ImageResolutionUnit,
        ImageStripOffsets = ExifTag::ImageStripOffsets,
        ImageRowsPerStrip = ExifTag::ImageRowsPerStrip,
        ImageStripByteCounts = ExifTag::ImageStripByteCounts,
        ImageTransferFunction = ExifTag::ImageTransferFunction,
        ImageWhitePoint = ExifTag::ImageWhitePoint,
        ImagePrimaryChromaciticies = ExifTag::ImagePrimaryChromaciticies,
        ImageYCbCrCoefficients = ExifTag::ImageYCbCrCoefficients,
        ImageYCbCrPosition = ExifTag::ImageYCbCrPosition,
        ImageReferenceBlackWhite = ExifTag::ImageReferenceBlackWhite,
        // EXIF keeps dates as text of the form 2024:05:01 12:30:00.
        // ExifValueConverter::toScriptValue() turns text of that shape into a date-time for the
        // script, and toExifValueAscii() writes a date-time in the same form.
        ImageDateTime = ExifTag::ImageDateTime,
        ImageDescription = ExifTag::ImageDescription,
        ImageMake = ExifTag::ImageMake,
        ImageModel = ExifTag::ImageModel,
        ImageSoftware = ExifTag::ImageSoftware,
        ImageArtist = ExifTag::ImageArtist,
        ImageCopyright = ExifTag::ImageCopyright,
        // The XP tags are the ones Windows writes: UTF-16 little-endian text in a field of type
        // Byte. ExifTagValues::imageValue() decodes such bytes when the tag's table row says
        // Utf16, so that a script gets a string and not a list of numbers.
        ImageXPTitle = ExifTag::ImageXPTitle,
        ImageXPComment = ExifTag::ImageXPComment,
        ImageXPAuthor = ExifTag::ImageXPAuthor,
        ImageXPKeywords = ExifTag::ImageXPKeywords,
        ImageXPSubject = ExifTag::ImageXPSubject,
        ImageRating = ExifTag::ImageRating,
        ImageRatingPercent = ExifTag::ImageRatingPercent,
        ImageLensSpecification = ExifTag::ImageLensSpecification,
        ImageLensMake = ExifTag::ImageLensMake,
        ImageLensModel = ExifTag::ImageLensModel,
        ImageLensSerialNumber = ExifTag::ImageLensSerialNumber,
    };
    // Q_ENUM has to follow the enum it names. It puts the enumerators into the meta-object, from
    // which QML gets the numbers and QMetaEnum can turn a number back into a name.
    Q_ENUM(ImageTag)

    enum ExtendedTag {
        // ExifTagValues::setExtendedValue() adds this tag by itself when another tag of the group
        // is stored in a header that lacks it.
        ExtendedExifVersion = ExifTag::ExtendedExifVersion,
        ExtendedFlashPixVersion = ExifTag::ExtendedFlashPixVersion,
        ExtendedColorSpace = ExifTag::ExtendedColorSpace,
        ExtendedComponentsConfiguration = ExifTag::ExtendedComponentsConfiguration,
        ExtendedCompressedBitsPerPixel = ExifTag::ExtendedCompressedBitsPerPixel,
        ExtendedPixelXDimension = ExifTag::ExtendedPixelXDimension,
        ExtendedPixelYDimension = ExifTag::ExtendedPixelYDimension,
        ExtendedMakerNote = ExifTag::ExtendedMakerNote,
        // The first eight bytes name the character code of the text that follows:
        // ExifValueConverter::toExifValueComment() writes them and ExifValue::encoding()
        // recognises them.
        ExtendedUserComment = ExifTag::ExtendedUserComment,
        ExtendedRelatedSoundFile = ExifTag::ExtendedRelatedSoundFile,
        ExtendedDateTimeOriginal = ExifTag::ExtendedDateTimeOriginal,
        ExtendedDateTimeDigitized = ExifTag::ExtendedDateTimeDigitized,
        ExtendedSubSecTime = ExifTag::ExtendedSubSecTime,
        ExtendedSubSecTimeOriginal = ExifTag::ExtendedSubSecTimeOriginal,
        ExtendedSubSecTimeDigitized = ExifTag::ExtendedSubSecTimeDigitized,
        ExtendedImageUniqueId = ExifTag::ExtendedImageUniqueId,
        ExtendedExposureTime = ExifTag::ExtendedExposureTime,
        ExtendedFNumber = ExifTag::ExtendedFNumber,
        ExtendedExposureProgram = ExifTag::ExtendedExposureProgram,
        ExtendedSpectralSensitivity = ExifTag::ExtendedSpectralSensitivity,
        ExtendedISOSpeedRatings = ExifTag::ExtendedISOSpeedRatings,
        ExtendedOecf = ExifTag::ExtendedOecf,
        ExtendedShutterSpeedValue = ExifTag::ExtendedShutterSpeedValue,
        ExtendedApertureValue = ExifTag::ExtendedApertureValue,
        ExtendedBrightnessValue = ExifTag::ExtendedBrightnessValue,
        ExtendedExposureBiasValue = ExifTag::ExtendedExposureBiasValue,
        ExtendedMaxApertureValue = ExifTag::ExtendedMaxApertureValue,
        ExtendedSubjectDistance = ExifTag::ExtendedSubjectDistance,
        ExtendedMeteringMode = ExifTag::ExtendedMeteringMode,
        ExtendedLightSource = ExifTag::ExtendedLightSource,
        ExtendedFlash = ExifTag::ExtendedFlash,
        ExtendedFocalLength = ExifTag::ExtendedFocalLength,
        ExtendedSubjectArea = ExifTag::ExtendedSubjectArea,
        ExtendedFlashEnergy = ExifTag::ExtendedFlashEnergy,
        ExtendedSpatialFrequencyResponse = ExifTag::ExtendedSpatialFrequencyResponse,
        ExtendedFocalPlaneXResolution = ExifTag::ExtendedFocalPlaneXResolution,
        ExtendedFocalPlaneYResolution = ExifTag::ExtendedFocalPlaneYResolution,
        ExtendedFocalPlaneResolutionUnit = ExifTag::ExtendedFocalPlaneResolutionUnit,
        ExtendedSubjectLocation = ExifTag::ExtendedSubjectLocation,
        ExtendedExposureIndex = ExifTag::ExtendedExposureIndex,
        ExtendedSensingMethod = ExifTag::ExtendedSensingMethod,
        ExtendedFileSource = ExifTag::ExtendedFileSource,
        ExtendedSceneType = ExifTag::ExtendedSceneType,
        ExtendedCfaPattern = ExifTag::ExtendedCfaPattern,
        ExtendedCustomRendered = ExifTag::ExtendedCustomRendered,
        ExtendedExposureMode = ExifTag::ExtendedExposureMode,
        ExtendedWhiteBalance = ExifTag::ExtendedWhiteBalance,
        ExtendedDigitalZoomRatio = ExifTag::ExtendedDigitalZoomRatio,
        ExtendedFocalLengthIn35mmFilm = ExifTag::ExtendedFocalLengthIn35mmFilm,
        ExtendedSceneCaptureType = ExifTag::ExtendedSceneCaptureType,
        ExtendedGainControl = ExifTag::ExtendedGainControl,
        ExtendedContrast = ExifTag::ExtendedContrast,
        ExtendedSaturation = ExifTag::ExtendedSaturation,
        ExtendedSharpness = ExifTag::ExtendedSharpness,
        ExtendedDeviceSettingDescription = ExifTag::ExtendedDeviceSettingDescription,
        ExtendedSubjectDistanceRange = ExifTag::ExtendedSubjectDistanceRange,
    };
    Q_ENUM(ExtendedTag)

    enum GpsTag {
        GpsVersionId = ExifTag::GpsVersionId,
        // EXIF stores coordinates without a sign. The hemisphere is in the Ref tag, so a position
        // is complete only with both, and changing one alone can move the place to the other side
        // of the globe.
        GpsLatitudeRef = ExifTag::GpsLatitudeRef,
        GpsLatitude = ExifTag::GpsLatitude,
        GpsLongitudeRef = ExifTag::GpsLongitudeRef,
        GpsLongitude = ExifTag::GpsLongitude,
        GpsAltitudeRef = ExifTag::GpsAltitudeRef,
        GpsAltitude = ExifTag::GpsAltitude,
        // Three rationals for hour, minute and second in UTC, the form
        // ExifValueConverter::toExifValueRational() makes from a date-time.
        GpsTimeStamp = ExifTag::GpsTimeStamp,
        GpsSatellites = ExifTag::GpsSatellites,
        GpsStatus = ExifTag::GpsStatus,
        GpsMeasureMode = ExifTag::GpsMeasureMode,
        GpsDop = ExifTag::GpsDop,
        GpsSpeedRef = ExifTag::GpsSpeedRef,
        GpsSpeed = ExifTag::GpsSpeed,
        GpsTrackRef = ExifTag::GpsTrackRef,
        GpsTrack = ExifTag::GpsTrack,
        GpsImageDirectionRef = ExifTag::GpsImageDirectionRef,
        GpsImageDirection = ExifTag::GpsImageDirection,
        GpsMapDatum = ExifTag::GpsMapDatum,
        GpsDestLatitudeRef = ExifTag::GpsDestLatitudeRef,
        GpsDestLatitude = ExifTag::GpsDestLatitude,
        GpsDestLongitudeRef = ExifTag::GpsDestLongitudeRef,
        GpsDestLongitude = ExifTag::GpsDestLongitude,
        GpsDestBearingRef = ExifTag::GpsDestBearingRef,
        GpsDestBearing = ExifTag::GpsDestBearing,
        GpsDestDistanceRef = ExifTag::GpsDestDistanceRef,
        GpsDestDistance = ExifTag::GpsDestDistance,
        GpsProcessingMethod = ExifTag::GpsProcessingMethod,
        GpsAreaInformation = ExifTag::GpsAreaInformation,
        GpsDateStamp = ExifTag::GpsDateStamp,
        GpsDifferential = ExifTag::GpsDifferential,
        GpsHorizontalPositionError = ExifTag::GpsHorizontalPositionError,
    };
    // The tag parameters below are plain int, so neither the compiler nor QML notices when an
    // enumerator of one group is passed to a method of another.
    Q_ENUM(GpsTag)

    explicit ExifInfo(QObject* parent = nullptr);

    // Points at the file and loads its EXIF block, even for the current path.
    void setFilePath(const QString& path) override;
    // Loads the file's EXIF block unless the URL is the current one.
    void setUrl(const QUrl& url) override;

    bool isExifValid() const { return m_isExifValid; }
    QVariantList imageTags() const;
    QVariantList extendedTags() const;
    QVariantList gpsTags() const;

    // NaN while no valid EXIF block is held or the tags are missing.
    double gpsLongitude() const;
    void setGpsLongitude(double degrees);
    double gpsLatitude() const;
    void setGpsLatitude(double degrees);
    double gpsAltitude() const;
    void setGpsAltitude(double altitude);

    // The reference is to the member itself, so it shows later loads and edits and is valid only
    // as long as this object. Copy the header to keep its present state.
    const ExifHeader& header() const { return m_header; }

    Q_INVOKABLE void clear();

    // Tags are 16-bit numbers; any other number is refused with a warning:
    // reads give undefined, changes do nothing.
    Q_INVOKABLE QVariant imageValue(int imageTag) const;
    Q_INVOKABLE QVariant extendedValue(int extendedTag) const;
    Q_INVOKABLE QVariant gpsValue(int gpsTag) const;
    // An array from QML can arrive wrapped in a QJSValue inside the variant.
    // ExifValueConverter::plainValue() unwraps it, which has to happen before a conversion looks
    // at the variant's type.
    Q_INVOKABLE void setImageValue(int imageTag, const QVariant& value);
    Q_INVOKABLE void setExtendedValue(int extendedTag, const QVariant& value);
    Q_INVOKABLE void setGpsValue(int gpsTag, const QVariant& value);
    Q_INVOKABLE void removeImageValue(int imageTag);
    Q_INVOKABLE void removeExtendedValue(int extendedTag);
    Q_INVOKABLE void removeGpsValue(int gpsTag);

    // The enumerator's name, empty for a number without one.
    Q_INVOKABLE QString imageTagName(int imageTag) const;
    Q_INVOKABLE QString extendedTagName(int extendedTag) const;
    Q_INVOKABLE QString gpsTagName(int gpsTag) const;

    // Each loads the file and returns isExifValid.
    Q_INVOKABLE bool load(const QString& filePath);
    Q_INVOKABLE bool load(const QUrl& fileUrl);
    // Writes the header into the JPEG file, replacing it atomically; the file
    // stays as it was on failure. Changes neither the path nor the header.
    Q_INVOKABLE bool save(const QString& filePath) const;
    Q_INVOKABLE bool save(const QUrl& fileUrl) const;

    // The conversions between script values and EXIF values.
    static ExifValue toExifValue(const QVariant& value, int count)
    {
        // The variant's type picks the EXIF type: the whole number 5 gives a Short, the list [5] a
        // Byte, 2.5 a Rational and a string an Ascii value. A count of 0 means as many elements as
        // the value has.
        return ExifValueConverter::toExifValue(value, count);
    }
    static ExifValue toExifValueAscii(const QVariant& value, int count)
    {
        // The count includes the terminating zero, so the text is cut or filled with spaces to
        // count - 1 characters. With a count of 0 it is taken as it is.
        return ExifValueConverter::toExifValueAscii(value, count);
    }
    // T can be quint8, quint16 or quint32. The definition is in ExifValueConverter.cpp, which
    // instantiates just these, so another type would compile here and then fail to link.
    template <typename T>
    static ExifValue toExifValueNumber(const QVariant& value, int count)
    {
        return ExifValueConverter::toExifValueNumber<T>(value, count);
    }
    static ExifValue toExifValueRational(const QVariant& value, int count)
    {
        return ExifValueConverter::toExifValueRational(value, count);
    }
    // The count pads or cuts a list only; a single number gives one fraction whatever the count.
    static ExifValue toExifValueSignedRational(const QVariant& value, int count)
    {
        return ExifValueConverter::toExifValueSignedRational(value, count);
    }
    // The count is in bytes, not elements: the text ab with a count of 4 becomes a, b and two zero
    // bytes.
    static ExifValue toExifValueUndefined(const QVariant& value, int count)
    {
        return ExifValueConverter::toExifValueUndefined(value, count);
    }
    static ExifValue toExifValueUtf16(const QVariant& value) { return ExifValueConverter::toExifValueUtf16(value); }
    // Numeric values of one element come back as a scalar and longer ones as a list, so a stored
    // [7] is read as 7.
    static QVariant toScriptValue(const ExifValue& value) { return ExifValueConverter::toScriptValue(value); }
    // Yields 25/10 for 2.5 and 1/4 for 0.25; fractions are not reduced. NaN becomes 0/0 and a
    // negative number 0/9999.
    static ExifRational rationalFromDouble(double value) { return ExifValueConverter::rationalFromDouble(value); }
    static ExifSignedRational signedRationalFromDouble(double value)
    {
        return ExifValueConverter::signedRationalFromDouble(value);
    }

signals:
    void exifChanged();

private:
    void reload(const QString& resolvedPath);
    // Marks the header as changed by a script and tells the bindings.
    void changed();

    ExifHeader m_header;
    // Starts as false, so an object that has loaded nothing reports no valid EXIF.
    bool m_isExifValid = false;
};
