/*
 * Feeds hand-built TIFF blocks and JPEG streams to ExifHeader and checks what it keeps, what it
 * leaves out and what it logs. Blocks are put together with TiffBlock, wrapped into segments by
 * JpegFixture where a JPEG is needed, and read from memory, a device or a file. Most offsets are
 * worked out by hand from the sizes of the parts: 8 bytes of header, then for a directory 2 bytes
 * of count, 12 per entry and 4 for the next offset. Changing the number of entries in a block
 * therefore moves the offsets that follow. Single values are compared through describe(), which
 * shows type, count and content at once.
 */
#include "ExifFixture.h"

#include "LogCapture.h"
#include "exif/ExifHeader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

namespace {

// IFD0 with one entry, the Exif sub-directory right after it with the given
// entries, no further directories.
QByteArray blockWithExifEntries(bool bigEndian, const QList<QByteArray>& exifEntries)
{
    // The Exif directory starts at 26: 8 bytes of header, 2 of count, 12 for the single entry and
    // 4 for the next offset, which is 0 because no IFD1 follows.
    TiffBlock block(bigEndian);
    block.header().number16(1).entry32(34665, ExifValue::Long, 1, 26).number32(0);
    block.number16(quint16(exifEntries.size()));
    for (const QByteArray& e : exifEntries)
        block.bytes(e);
    return block.number32(0).data();
}

// The byte order must be the one of the block the entry goes into. It applies to tag, type and
// count only; the field is taken as stored, so the caller puts its bytes in order.
QByteArray entryBytes(bool bigEndian, quint16 tag, quint16 type, quint32 count, const QByteArray& field)
{
    return TiffBlock(bigEndian).entry(tag, type, count, field).data();
}

bool loadJpeg(ExifHeader& header, const QByteArray& jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    return header.loadJpeg(&buffer);
}

TEST(ExifRead, BigEndianBlockKeepsBytesAsStored)
{
    // A Short fills the first two bytes of the field in either byte order. Here 00 06 00 00 must
    // give 6; read as one 32-bit number it would be 393216.
    const QByteArray block = blockWithExifEntries(true,
        { entryBytes(true, 36864, ExifValue::Undefined, 4, "0230"),
            entryBytes(true, 41729, ExifValue::Short, 1, QByteArray::fromHex("00060000")) });
    ExifHeader header;
    ASSERT_TRUE(header.read(block));
    EXPECT_EQ(header.byteOrder(), ExifHeader::BigEndian);
    EXPECT_EQ(header.extendedValue(36864).toByteArray(), QByteArray("0230"));
    EXPECT_EQ(header.extendedValue(41729).toShort(), 6);
    EXPECT_TRUE(header.imageTags().isEmpty()); // the pointer is not a tag

    // From a device, offsets count from where the block starts.
    QBuffer device;
    // With four bytes in front, the Exif directory at offset 26 lies at device position 30, so a
    // reader that took offsets from the start of the device would miss it.
    device.setData(QByteArray("skip") + block);
    device.open(QIODevice::ReadOnly);
    device.seek(4);
    ExifHeader fromDevice;
    ASSERT_TRUE(fromDevice.read(&device));
    EXPECT_EQ(fromDevice.extendedValue(36864).toByteArray(), QByteArray("0230"));
}

// One directory entry with its field in little-endian order, and the describe() text expected for
// it in both byte orders.
struct InlineCase
{
    const char* name;
    quint16 type;
    quint32 count;
    QByteArray field;
    QString expected;
};

// GoogleTest finds this through the namespace of its argument and prints the name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const InlineCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExifReadInline : public ::testing::TestWithParam<InlineCase>
{
};

// Values that fit in an entry's last four bytes are read from there.
TEST_P(ExifReadInline, ValueReadFromTheEntry)
{
    // The field is swapped here for big-endian runs. One replacement per type is enough because
    // the Short rows share one field, and so do the Long rows; a new row with another field of
    // these types needs its own swapped bytes. The SignedLong row is the same in both orders.
    const InlineCase& c = GetParam();
    for (bool bigEndian : { false, true }) {
        QByteArray field = c.field;
        if (bigEndian && c.type == ExifValue::Short)
            field = QByteArray::fromHex("0006 0007");
        if (bigEndian && c.type == ExifValue::Long)
            field = QByteArray::fromHex("00010203");
        ExifHeader header;
        ASSERT_TRUE(header.read(blockWithExifEntries(bigEndian, { entryBytes(bigEndian, 1, c.type, c.count, field) })));
        EXPECT_EQ(describe(header.extendedValue(1)), c.expected) << bigEndian;
    }
}

// Bytes past the count are ignored: ascii2 drops the xx and byte3 its fourth byte. In ascii4 only
// the last NUL is the terminator, so two NULs stay in the text and the expected string needs its
// explicit length of 11. An Ascii count of 0 turns into 1, since an empty text still counts its
// terminator. For long1, 03 02 01 00 is 0x00010203, or 66051.
INSTANTIATE_TEST_SUITE_P(Types, ExifReadInline,
    ::testing::Values(InlineCase { "ascii4", ExifValue::Ascii, 4, QByteArray("N\0\0\0", 4),
                          QString::fromLatin1("Ascii/4:N\0\0", 11) },
        InlineCase { "ascii2", ExifValue::Ascii, 2, QByteArray("S\0xx", 4), "Ascii/2:S" },
        InlineCase { "ascii0", ExifValue::Ascii, 0, QByteArray("abcd"), "Ascii/1:" },
        InlineCase { "byte3", ExifValue::Byte, 3, QByteArray::fromHex("01020304"), "Byte/3:01 02 03" },
        InlineCase { "undefined4", ExifValue::Undefined, 4, QByteArray("0230"), "Undefined/4:30323330" },
        InlineCase { "short1", ExifValue::Short, 1, QByteArray::fromHex("06000700"), "Short/1:6" },
        InlineCase { "short2", ExifValue::Short, 2, QByteArray::fromHex("06000700"), "Short/2:6 7" },
        InlineCase { "long1", ExifValue::Long, 1, QByteArray::fromHex("03020100"), "Long/1:66051" },
        InlineCase { "long0", ExifValue::Long, 0, QByteArray::fromHex("03020100"), "Long/0:" },
        InlineCase { "signedLong1", ExifValue::SignedLong, 1, QByteArray::fromHex("ffffffff"), "SignedLong/1:-1" }),
    [](const ::testing::TestParamInfo<InlineCase>& info) { return std::string(info.param.name); });

TEST(ExifRead, ValuesAtOffsetsAndUnsupportedTypes)
{
    TiffBlock block;
    block.header().number16(1).entry32(34665, ExifValue::Long, 1, 26).number32(0);
    // Exif directory at 26 with six entries (2 + 72 + 4 bytes), data from 104.
    block.number16(6)
        .entry32(10, ExifValue::Ascii, 6, 104)
        .entry32(11, ExifValue::Rational, 1, 110)
        .entry32(12, ExifValue::SignedRational, 1, 118)
        .entry32(13, ExifValue::Short, 3, 126)
        .entry32(14, 12, 1, 0)
        .entry32(40965, ExifValue::Long, 1, 0)
        .number32(0);
    // The data follow in the order of the entries: 6 bytes of text at 104, the fractions 72/1 at
    // 110 and -5/2 at 118 with 8 bytes each, then three Shorts at 126.
    block.bytes(QByteArray("Cam\0ra", 6)).number32(72).number32(1).number32(quint32(-5)).number32(2);
    block.number16(1).number16(2).number16(3);

    LogCapture log;
    ExifHeader header;
    ASSERT_TRUE(header.read(block.data()));
    // The last of the six counted bytes is dropped as the terminator even though it is the letter
    // a here; the NUL in the middle stays part of the text.
    EXPECT_EQ(header.extendedValue(10).toString(), QString::fromLatin1("Cam\0r", 5));
    EXPECT_EQ(describe(header.extendedValue(11)), QStringLiteral("Rational/1:72/1"));
    EXPECT_EQ(describe(header.extendedValue(12)), QStringLiteral("SignedRational/1:-5/2"));
    EXPECT_EQ(describe(header.extendedValue(13)), QStringLiteral("Short/3:1 2 3"));
    // A tag of an unsupported type stays listed with a null value, so presence and value have to
    // be asked separately. Tag 40965, in contrast, is not kept at all.
    EXPECT_TRUE(header.hasExtendedValue(14));
    EXPECT_TRUE(header.extendedValue(14).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("Invalid Ifd Type 12")));
    EXPECT_FALSE(header.hasExtendedValue(40965));
    EXPECT_EQ(header.extendedTags(), (QList<quint16> { 10, 11, 12, 13, 14 }));
}

TEST(ExifRead, ExifPointerOfTheWrongTypeIsIgnored)
{
    // The Short in the pointer entry is 0x26 = 38, exactly where the second directory begins (8 +
    // 2 + 24 + 4). The directory could be read, so it is the type alone that makes the reader
    // ignore it.
    TiffBlock block;
    block.header()
        .number16(2)
        .entry(271, ExifValue::Ascii, 3, "Ab")
        .entry(34665, ExifValue::Short, 1, QByteArray::fromHex("26000000"));
    block.number32(0).number16(1).entry(1, ExifValue::Short, 1, "\x01").number32(0);
    ExifHeader header;
    ASSERT_TRUE(header.read(block.data()));
    EXPECT_EQ(header.imageTags(), QList<quint16> { 271 });
    EXPECT_TRUE(header.extendedTags().isEmpty());
}

// IFD0 (1 entry) at 8, IFD1 at 26 with its tags, thumbnail bytes after it.
QByteArray blockWithThumbnail(quint16 lengthType)
{
    // IFD1 takes 2 + 36 + 4 bytes from 26, which puts the thumbnail at 68. The length field 05 00
    // 00 00 means 5 both as a little-endian Short and as a Long, so the two variants of the block
    // differ in the type alone.
    TiffBlock block;
    block.header().number16(1).entry(274, ExifValue::Short, 1, "\x06").number32(26);
    block.number16(3)
        .entry32(513, ExifValue::Long, 1, 68)
        .entry(514, lengthType, 1, QByteArray::fromHex("05000000"))
        .entry(296, ExifValue::Short, 1, "\x03")
        .number32(0);
    return block.bytes("\xFF\xD8thumbnail").data();
}

TEST(ExifRead, ThumbnailOfIfd1)
{
    ExifHeader header;
    ASSERT_TRUE(header.read(blockWithThumbnail(ExifValue::Long)));
    // The block holds 11 bytes of thumbnail, and the length of 5 cuts them to the two marker bytes
    // and thu.
    EXPECT_EQ(header.thumbnail(), QByteArray("\xFF\xD8thu"));
    EXPECT_EQ(header.thumbnailResolutionUnit().toShort(), 3);
    EXPECT_TRUE(header.thumbnailXResolution().isNull());
    EXPECT_EQ(header.imageTags(), QList<quint16> { 274 });

    // Reading again replaces everything from the first read: a length of type Short is not
    // accepted, and the earlier thumbnail must not remain.
    ASSERT_TRUE(header.read(blockWithThumbnail(ExifValue::Short)));
    EXPECT_TRUE(header.thumbnail().isEmpty());
}

TEST(ExifRead, FindsTheExifSegmentOfAJpeg)
{
    const QByteArray tiff = blockWithExifEntries(false, { entryBytes(false, 36864, ExifValue::Undefined, 4, "0230") });
    // The lengths are given because the bodies contain NULs, at which a plain string literal would
    // end.
    const QByteArray jfif = JpegFixture::segment(0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    // XMP uses the same marker 0xE1 as EXIF, so the reader has to look at the start of the segment
    // body to tell them apart.
    const QByteArray xmp = JpegFixture::segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 33));

    ExifHeader header;
    EXPECT_TRUE(loadJpeg(header, JpegFixture::jpeg({ jfif, JpegFixture::exifSegment(tiff) })));
    EXPECT_TRUE(header.hasExtendedValue(36864));
    // An XMP packet ahead of the EXIF segment does not hide it.
    EXPECT_TRUE(loadJpeg(header, JpegFixture::jpeg({ xmp, JpegFixture::exifSegment(tiff) })));
    EXPECT_TRUE(header.hasExtendedValue(36864));

    EXPECT_FALSE(loadJpeg(header, JpegFixture::jpeg({ jfif, xmp })));
    // A JPEG that was read but has no EXIF leaves the header empty; the tags of the previous load
    // are gone.
    EXPECT_TRUE(header.extendedTags().isEmpty());
    EXPECT_FALSE(loadJpeg(header, QByteArray("\x89PNG\r\n\x1a\n")));
    // EXIF after the start of scan is image data, not a segment.
    EXPECT_FALSE(loadJpeg(header, JpegFixture::jpeg({}) + JpegFixture::exifSegment(tiff)));
}

TEST(ExifRead, LoadFromAFile)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(JpegFixture::writeFile(path,
        JpegFixture::jpeg({ JpegFixture::exifSegment(
            TiffBlock().header().number16(1).entry(271, ExifValue::Ascii, 4, "Cam").number32(0).data()) })));
    ExifHeader header;
    ASSERT_TRUE(header.loadJpeg(path));
    EXPECT_EQ(header.imageValue(271).toString(), QStringLiteral("Cam"));
    // A file that cannot be opened leaves the header as it was.
    EXPECT_FALSE(header.loadJpeg(temp.filePath(QStringLiteral("missing.jpg"))));
    EXPECT_TRUE(header.hasImageValue(271));
}

// A broken JPEG, whether loading it still succeeds with what could be kept, and a part of the
// warning it must log.
struct MalformedCase
{
    const char* name;
    QByteArray jpeg;
    bool loads;
    const char* warning;
};

void PrintTo(const MalformedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExifReadMalformed : public ::testing::TestWithParam<MalformedCase>
{
};

// Broken input gives a clear failure or a cut value, never a crash, a hang or
// an allocation of what a count claims.
TEST_P(ExifReadMalformed, FailsClearly)
{
    const MalformedCase& c = GetParam();
    // The capture has to exist before the load, or the warning would be missed.
    LogCapture log;
    ExifHeader header;
    EXPECT_EQ(loadJpeg(header, c.jpeg), c.loads);
    EXPECT_TRUE(log.contains(QString::fromUtf8(c.warning))) << log.text().toStdString();
}

QByteArray exifJpeg(const QByteArray& tiff)
{
    return JpegFixture::jpeg({ JpegFixture::exifSegment(tiff) });
}

// The block is 26 bytes long, which decides how much of an oversized count is kept: Shorts at
// offset 20 leave (26 - 20) / 2 = 3, Rationals at offset 8 leave (26 - 8) / 8 = 2.
QByteArray oneEntry(quint16 type, quint32 count, quint32 offset)
{
    return TiffBlock().header().number16(1).entry32(270, type, count, offset).number32(0).data();
}

// Damage to the directories as a whole fails the load; damage to a single value or sub-directory
// costs only that part. Some numbers are picked to wrap in 32 bits: 0x80000000 Rationals of 8
// bytes would come to 0 bytes, and offset 0xFFFFFFF0 plus 20 to 4, both seemingly inside the
// block. A segment length includes its own two bytes, so 0 and 1 are impossible. The cut segment
// ends after 30 of 38 bytes.
INSTANTIATE_TEST_SUITE_P(Inputs, ExifReadMalformed,
    ::testing::Values(
        MalformedCase { "ifd0Outside", exifJpeg(TiffBlock().header(5000).data()), false, "IFD0 lies outside" },
        MalformedCase { "byteOrder", exifJpeg(QByteArray("XX\x2A\0\x08\0\0\0", 8)), false, "Not a TIFF byte order" },
        MalformedCase { "magic", exifJpeg(QByteArray("II\x2B\0\x08\0\0\0", 8)), false, "magic number 43" },
        MalformedCase { "hugeShortCount", exifJpeg(oneEntry(ExifValue::Short, 0xFFFFFFFF, 20)), true,
            "reaches past the end of the block: 4294967295 elements, 3 kept" },
        MalformedCase { "hugeRationalCount", exifJpeg(oneEntry(ExifValue::Rational, 0x80000000, 8)), true,
            "2147483648 elements, 2 kept" },
        MalformedCase {
            "asciiOffsetOutside", exifJpeg(oneEntry(ExifValue::Ascii, 20, 0xFFFFFFF0)), true, "20 elements, 0 kept" },
        MalformedCase { "entryCountPastEnd", exifJpeg(TiffBlock().header().number16(500).entry32(1, 3, 1, 1).data()),
            true, "holds 500 entries, the block 1" },
        MalformedCase { "exifPointsAtIfd0",
            exifJpeg(TiffBlock().header().number16(1).entry32(34665, 4, 1, 8).number32(8).data()), true,
            "is referred to twice" },
        MalformedCase { "subDirectoryOutside",
            exifJpeg(TiffBlock().header().number16(1).entry32(34853, 4, 1, 90000).number32(0).data()), true,
            "EXIF directory outside the block: 90000" },
        MalformedCase {
            "segmentLengthZero", QByteArray("\xFF\xD8\xFF\xE0\x00\x00", 6), false, "Invalid JPEG segment length" },
        MalformedCase { "segmentLengthOne", QByteArray("\xFF\xD8\xFF\xE2\x00\x01\xFF\xE1", 8), false,
            "Invalid JPEG segment length" },
        MalformedCase { "exifSegmentCut", JpegFixture::exifSegment(oneEntry(3, 1, 0)).prepend("\xFF\xD8").left(30),
            false, "EXIF segment cut short" },
        MalformedCase { "noMarker", QByteArray("\xFF\xD8\x12\x34", 4), false, "Expected a JPEG marker" }),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

} // namespace
