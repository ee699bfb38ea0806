/*
 * Stores script values in a header's three directories and reads them back. A setter unwraps the
 * variant, converts it by the tag's row in ExifConversionTable and stores the result; a getter
 * checks that the tag is there and turns the stored value into a script value. Tags are cut to 16
 * bits for the header, so callers have to pass numbers from 0 to 65535.
 */
#include "ExifTagValues.h"

#include "ExifConversionTable.h"
#include "ExifHeader.h"
#include "ExifTag.h"
#include "ExifValueConverter.h"

namespace {

ExifValue converted(ExifConversionTable::Group group, int tag, const QVariant& value)
{
    return ExifConversionTable::convert(group, tag, ExifValueConverter::plainValue(value));
}

} // namespace

void ExifTagValues::setImageValue(ExifHeader& header, int tag, const QVariant& value)
{
    header.setImageValue(quint16(tag), converted(ExifConversionTable::ImageGroup, tag, value));
}

void ExifTagValues::setExtendedValue(ExifHeader& header, int tag, const QVariant& value)
{
    // The version tag is exempt so that a script can set a version of its own without the default
    // being stored first.
    if (tag != ExifTag::ExtendedExifVersion && !header.hasExtendedValue(ExifTag::ExtendedExifVersion))
        header.setExtendedValue(ExifTag::ExtendedExifVersion, ExifValue(QByteArray("0230")));
    header.setExtendedValue(quint16(tag), converted(ExifConversionTable::ExtendedGroup, tag, value));
}

void ExifTagValues::setGpsValue(ExifHeader& header, int tag, const QVariant& value)
{
    if (tag != ExifTag::GpsVersionId && !header.hasGpsValue(ExifTag::GpsVersionId))
        header.setGpsValue(ExifTag::GpsVersionId, ExifValue(QVector<quint8> { 2, 3, 0, 0 }));
    header.setGpsValue(quint16(tag), converted(ExifConversionTable::GpsGroup, tag, value));
}

QVariant ExifTagValues::imageValue(const ExifHeader& header, int tag)
{
    // Tells an absent tag from a zero one, as toScriptValue() gives 0 for an empty Byte value.
    if (!header.hasImageValue(quint16(tag)))
        return QVariant();
    const ExifValue value = header.imageValue(quint16(tag));
    // The type is checked too, since a header can hold the tag in another type than the table's.
    if (value.type() == ExifValue::Byte
        && ExifConversionTable::find(ExifConversionTable::ImageGroup, tag).conversion == ExifConversionTable::Utf16)
        return ExifValueConverter::fromUtf16Bytes(value);
    return ExifValueConverter::toScriptValue(value);
}

QVariant ExifTagValues::extendedValue(const ExifHeader& header, int tag)
{
    if (!header.hasExtendedValue(quint16(tag)))
        return QVariant();
    return ExifValueConverter::toScriptValue(header.extendedValue(quint16(tag)));
}

QVariant ExifTagValues::gpsValue(const ExifHeader& header, int tag)
{
    if (!header.hasGpsValue(quint16(tag)))
        return QVariant();
    return ExifValueConverter::toScriptValue(header.gpsValue(quint16(tag)));
}
