/*
 * Checks the bytes ExifHeader produces and how it puts them into a JPEG. block() gives the bare
 * TIFF block and saved() a whole JPEG made in memory, while the ExifSaveFile tests at the end work
 * on real files. Expected bytes are written out as hex in little-endian order unless a test sets
 * big-endian, and many results are read back with a second header as well. The fixed offsets
 * follow from the layout: header, IFD0 with its data, Exif directory with its data, then GPS or
 * IFD1.
 */
#include "ExifFixture.h"

#include "LogCapture.h"
#include "exif/ExifHeader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// The number write() returns must equal the bytes that arrived in the buffer.
QByteArray block(const ExifHeader& header)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const qint64 written = header.write(&buffer);
    EXPECT_EQ(written, buffer.data().size());
    return buffer.data();
}

// The output comes back even when saving fails, so a caller that cares must look at ok.
QByteArray saved(const ExifHeader& header, const QByteArray& jpeg, bool* ok = nullptr)
{
    QBuffer input;
    input.setData(jpeg);
    input.open(QIODevice::ReadOnly);
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    const bool result = header.saveJpeg(&input, &output);
    if (ok)
        *ok = result;
    return output.data();
}

// The tags of the directory at offset, in the order written (little-endian).
QList<quint16> directoryTags(const QByteArray& tiff, int offset)
{
    // Entries are 12 bytes each and start after the two-byte count; the tag is the first field of
    // an entry.
    const uchar* p = reinterpret_cast<const uchar*>(tiff.constData());
    QList<quint16> tags;
    const int count = qFromLittleEndian<quint16>(p + offset);
    for (int i = 0; i < count; ++i)
        tags << qFromLittleEndian<quint16>(p + offset + 2 + 12 * i);
    return tags;
}

TEST(ExifWrite, EmptyHeaderAndItsSegment)
{
    const ExifHeader header;
    // Even an empty header writes a pointer to an Exif directory. IFD0 has one entry, 0x8769
    // (34665), whose value 0x1A = 26 is the place right behind IFD0. The directory there has a
    // count of 0 and no next offset, which makes 8 + 18 + 6 = 32 bytes.
    const QByteArray expected = QByteArray::fromHex("49492A0008000000"
                                                    "0100"
                                                    "6987040001000000"
                                                    "1A000000"
                                                    "00000000"
                                                    "0000"
                                                    "00000000");
    ASSERT_EQ(expected.size(), 32);
    EXPECT_EQ(block(header), expected);

    const QByteArray jpeg = saved(header, JpegFixture::jpeg({}));
    // The segment length 0x28 = 40 covers its own 2 bytes, the 6 of the Exif prefix and the 32 of
    // the block. With the start of image and the marker in front that comes to 44.
    EXPECT_EQ(jpeg.left(44), QByteArray::fromHex("FFD8FFE10028") + QByteArray("Exif\0\0", 6) + expected);
    EXPECT_EQ(jpeg.mid(44), JpegFixture::quantisationTable() + JpegFixture::scanAndEnd());
}

TEST(ExifWrite, BigEndianHeader)
{
    ExifHeader header;
    header.setByteOrder(ExifHeader::BigEndian);
    header.setGpsValue(1, ExifValue(QStringLiteral("N")));
    const QByteArray tiff = block(header);
    EXPECT_EQ(tiff.left(8), QByteArray::fromHex("4D4D002A00000008"));
    // The GPS entry holds tag 1, type 2, count 2 and the text N with its NUL at the front of the
    // field, filled up with zeros.
    EXPECT_TRUE(tiff.contains(QByteArray::fromHex("00010002000000024E000000")));

    ExifHeader reread;
    ASSERT_TRUE(reread.read(tiff));
    EXPECT_EQ(reread.byteOrder(), ExifHeader::BigEndian);
    EXPECT_EQ(reread.gpsValue(1).toString(), QStringLiteral("N"));
}

TEST(ExifWrite, GpsReferenceEntryAndPointerOrder)
{
    ExifHeader header;
    header.setGpsValue(1, ExifValue(QStringLiteral("N")));
    header.setImageValue(40091, ExifValue(QVector<quint8> { 0x41, 0 }));
    header.setImageValue(271, ExifValue(QStringLiteral("Make")));
    const QByteArray tiff = block(header);
    // The tags were set in another order, and the two pointers are added by the writer; all must
    // come out ascending, as TIFF demands, with the pointers sorted in between and not appended.
    EXPECT_EQ(directoryTags(tiff, 8), (QList<quint16> { 271, 34665, 34853, 40091 }));
    // Exif directory (empty) at 8 + 2 + 48 + 4 + 5 ("Make" and its NUL).
    const int exifOffset = 67;
    // This is the value field of the second entry, the Exif pointer: 0x43 = 67. The odd number
    // shows that data areas are not padded to even offsets.
    EXPECT_EQ(tiff.mid(8 + 2 + 12 + 8, 4), QByteArray::fromHex("43000000"));
    // An empty directory takes 6 bytes, 2 for the count and 4 for the next offset.
    const int gpsOffset = exifOffset + 6;
    EXPECT_EQ(tiff.mid(gpsOffset, 14),
        QByteArray::fromHex("0100"
                            "01000200020000004E000000"));
}

struct EntryCase
{
    const char* name;
    ExifValue value;
    const char* entry; // the 12 bytes of the entry, tag 1
    const char* data; // the Exif directory's data area
    const char* reread = nullptr; // when reading back gives another value
};

void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExifWriteEntry : public ::testing::TestWithParam<EntryCase>
{
};

// What fits in four bytes is written into the entry, the rest into the data
// area right after the directory (here at offset 44 = 0x2C).
TEST_P(ExifWriteEntry, InlineOrInTheDataArea)
{
    // The Exif directory begins at 26, so its only entry covers 28 to 39 and the next offset 40 to
    // 43. From 44 on there is only the data area, which must be empty for values written inline.
    const EntryCase& c = GetParam();
    ExifHeader header;
    header.setExtendedValue(1, c.value);
    const QByteArray tiff = block(header);
    EXPECT_EQ(tiff.mid(28, 12).toHex(), QByteArray(c.entry));
    EXPECT_EQ(tiff.mid(44).toHex(), QByteArray(c.data));

    ExifHeader reread;
    ASSERT_TRUE(reread.read(tiff));
    const QString expected = c.reread ? QString::fromUtf8(c.reread) : describe(c.value);
    EXPECT_EQ(describe(reread.extendedValue(1)), expected);
}

// The terminator counts towards the four bytes: abc fits, abcd needs five and moves to the data
// area. Text is stored as Latin-1, so é becomes E9 and the euro sign, which has no place there, a
// question mark. The null value is written as a Byte entry with count 0 and so comes back as an
// empty value that is no longer null. Lists without elements take no data area, whatever their
// type.
INSTANTIATE_TEST_SUITE_P(Types, ExifWriteEntry,
    ::testing::Values(EntryCase { "byte4", ExifValue(QVector<quint8> { 1, 2, 3, 4 }), "010001000400000001020304", "" },
        EntryCase { "byte5", ExifValue(QVector<quint8> { 1, 2, 3, 4, 5 }), "01000100050000002c000000", "0102030405" },
        EntryCase { "ascii3", ExifValue(QStringLiteral("abc")), "010002000400000061626300", "" },
        EntryCase { "ascii4", ExifValue(QStringLiteral("abcd")), "01000200050000002c000000", "6162636400" },
        EntryCase { "asciiLatin1", ExifValue(QString::fromUtf8("é€")), "0100020003000000e93f0000", "", "Ascii/3:é?" },
        EntryCase { "short1", ExifValue(quint16(6)), "010003000100000006000000", "" },
        EntryCase { "short2", ExifValue(QVector<quint16> { 1, 2 }), "010003000200000001000200", "" },
        EntryCase { "short3", ExifValue(QVector<quint16> { 1, 2, 3 }), "01000300030000002c000000", "010002000300" },
        EntryCase { "long0", ExifValue(QVector<quint32> {}), "010004000000000000000000", "" },
        EntryCase { "long1", ExifValue(quint32(5)), "010004000100000005000000", "" },
        EntryCase { "long2", ExifValue(QVector<quint32> { 1, 2 }), "01000400020000002c000000", "0100000002000000" },
        EntryCase { "signedLong1", ExifValue(qint32(-1)), "0100090001000000ffffffff", "" },
        EntryCase { "rational0", ExifValue(QVector<ExifRational> {}), "010005000000000000000000", "" },
        EntryCase { "rational1", ExifValue(ExifRational { 72, 1 }), "01000500010000002c000000", "4800000001000000" },
        EntryCase { "signedRational1", ExifValue(QVector<ExifSignedRational> { { -1, 2 } }), "01000a00010000002c000000",
            "ffffffff02000000" },
        EntryCase { "undefined4", ExifValue(QByteArray("0230")), "010007000400000030323330", "" },
        EntryCase { "undefined5", ExifValue(QByteArray("ASCII")), "01000700050000002c000000", "4153434949" },
        EntryCase { "null", ExifValue(), "010001000000000000000000", "", "Byte/0:" }),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST(ExifWrite, ThumbnailDirectory)
{
    ExifHeader header;
    // Only the thumbnail itself is set; the writer adds compression, orientation, resolution and
    // unit on its own.
    header.setThumbnail(QByteArray::fromHex("FFD8FFD9"));
    const QByteArray tiff = block(header);
    // IFD0 points at IFD1, which follows the empty Exif directory at 32.
    EXPECT_EQ(tiff.mid(22, 4), QByteArray::fromHex("20000000"));
    // Seven entries make the directory 2 + 84 + 4 = 90 bytes long.
    EXPECT_EQ(directoryTags(tiff, 32), (QList<quint16> { 259, 274, 282, 283, 296, 513, 514 }));
    const QByteArray ifd1 = tiff.mid(32);
    EXPECT_EQ(ifd1.mid(2 + 12 * 0, 12).toHex(), QByteArray("030103000100000006000000"));
    EXPECT_EQ(ifd1.mid(2 + 12 * 1, 12).toHex(), QByteArray("120103000100000000000000"));
    EXPECT_EQ(ifd1.mid(2 + 12 * 4, 12).toHex(), QByteArray("280103000100000002000000"));
    // Data: 72/1 twice from 32 + 90 = 122, the thumbnail at 138.
    EXPECT_EQ(ifd1.mid(2 + 12 * 2, 12).toHex(), QByteArray("1a010500010000007a000000"));
    // Tag 513 holds the offset 0x8A = 138, behind the two fractions of 8 bytes each, and tag 514
    // the length of 4. Both are Long, the type the reader asks for in the length.
    EXPECT_EQ(ifd1.mid(2 + 12 * 5, 12).toHex(), QByteArray("01020400010000008a000000"));
    EXPECT_EQ(ifd1.mid(2 + 12 * 6, 12).toHex(), QByteArray("020204000100000004000000"));
    EXPECT_EQ(tiff.mid(122).toHex(),
        QByteArray("480000000100000048000000"
                   "01000000"
                   "ffd8ffd9"));

    ExifHeader reread;
    ASSERT_TRUE(reread.read(tiff));
    EXPECT_EQ(reread.thumbnail(), header.thumbnail());
    EXPECT_EQ(describe(reread.thumbnailXResolution()), QStringLiteral("Rational/1:72/1"));
}

TEST(ExifWrite, SaveKeepsEverySegmentButTheOldExif)
{
    const QByteArray jfif = JpegFixture::segment(0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    // A complete little-endian block of 14 bytes whose IFD0 has no entries.
    const QByteArray oldExif = JpegFixture::exifSegment(QByteArray::fromHex("49492A0008000000000000000000"));
    const QByteArray icc = JpegFixture::segment(0xE2, QByteArray("ICC_PROFILE\0\1\1profile", 21));
    const QByteArray xmp = JpegFixture::segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 33));
    const QByteArray comment = JpegFixture::segment(0xFE, "made by a test");

    ExifHeader header;
    header.setImageValue(271, ExifValue(QStringLiteral("Cam")));
    const QByteArray newExif = JpegFixture::exifSegment(block(header));

    bool ok = false;
    // The new segment stands directly after JFIF, which has to stay first in the file. XMP shares
    // the marker of EXIF and must still be copied, so the old EXIF has to be picked out by its
    // prefix.
    EXPECT_EQ(saved(header, JpegFixture::jpeg({ jfif, oldExif, icc, xmp, comment }), &ok),
        JpegFixture::jpeg({ jfif, newExif, icc, xmp, comment }));
    EXPECT_TRUE(ok);
    // Without a JFIF segment the EXIF segment comes first.
    EXPECT_EQ(saved(header, JpegFixture::jpeg({ icc, oldExif })), JpegFixture::jpeg({ newExif, icc }));
}

TEST(ExifWrite, SaveRejectsBrokenInput)
{
    ExifHeader header;
    const QByteArray good = JpegFixture::jpeg({});
    const QByteArray badLength = QByteArray("\xFF\xD8\xFF\xE2\x00\x01", 6) + good.mid(2);
    const QByteArray runsPastEnd = QByteArray("\xFF\xD8\xFF\xE2\x7F\x00", 6) + good.mid(2);
    // Besides the two bad lengths: no JPEG at all, a file that stops before the start of scan, and
    // an end of image without any scan.
    for (const QByteArray& input : { QByteArray("\x89PNG\r\n\x1a\n"), good.left(good.indexOf("\xFF\xDA")),
             QByteArray("\xFF\xD8\xFF\xD9", 4), badLength, runsPastEnd }) {
        // Starting from true makes sure the false below comes from saveJpeg().
        bool ok = true;
        saved(header, input, &ok);
        EXPECT_FALSE(ok) << input.toHex().toStdString();
    }
}

TEST(ExifWrite, OversizedThumbnailIsDroppedAndOversizedTagsFail)
{
    ExifHeader header;
    header.setImageValue(271, ExifValue(QStringLiteral("Cam")));
    // A segment length has 16 bits and counts itself, so at most 65533 bytes can follow it. A
    // thumbnail of 70000 bytes cannot fit, but the tags still can.
    header.setThumbnail(QByteArray(70000, 'x'));
    LogCapture log;
    bool ok = false;
    const QByteArray jpeg = saved(header, JpegFixture::jpeg({}), &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(log.contains(QStringLiteral("thumbnail dropped")));
    ExifHeader reread;
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    ASSERT_TRUE(reread.loadJpeg(&buffer));
    EXPECT_EQ(reread.imageValue(271).toString(), QStringLiteral("Cam"));
    EXPECT_TRUE(reread.thumbnail().isEmpty());

    // A tag is not dropped silently the way a thumbnail is: 65600 bytes in one value make the
    // whole save fail. The header still holds the large thumbnail too, as saving does not change
    // it.
    header.setExtendedValue(37500, ExifValue(QByteArray(65600, 'm')));
    saved(header, JpegFixture::jpeg({}), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.contains(QStringLiteral("exceeds the limit of 65533")));
}

// Saving over a real file. Each test starts with a JPEG that has one foreign segment and no EXIF,
// and a header with one tag to put into it.
class ExifSaveFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = temp.filePath(QStringLiteral("photo.jpg"));
        original = JpegFixture::jpeg({ JpegFixture::segment(0xE2, "icc") });
        ASSERT_TRUE(JpegFixture::writeFile(path, original));
        header.setImageValue(305, ExifValue(QStringLiteral("Tallyform")));
    }

    // Hidden files are listed as well, so a temporary file left behind under a dotted name would
    // show up in the comparison.
    QStringList files() const { return QDir(temp.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir temp;
    QString path;
    QByteArray original;
    ExifHeader header;
};

TEST_F(ExifSaveFile, ReplacesTheFileKeepingItsPermissions)
{
    // A temporary file left over from an earlier run is neither used nor
    // mixed into the result.
    ASSERT_TRUE(JpegFixture::writeFile(path + QStringLiteral(".tmp"), QByteArray(100000, 'z')));
    // An unusual set of permissions, without read access for others, so that the defaults of a
    // newly created file would be noticed.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

    ASSERT_TRUE(header.saveJpeg(path));
    // Saving by path must give the same bytes as saving between two buffers, so none of the old z
    // bytes may appear.
    EXPECT_EQ(JpegFixture::readFile(path), saved(header, original));
    // The mask leaves out the bits for the current user, 0x0700, which Qt reports in addition to
    // those of the owner, the group and others.
    EXPECT_EQ(QFile::permissions(path) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(files(), QStringList({ "photo.jpg", "photo.jpg.tmp" }));
}

TEST_F(ExifSaveFile, FailureLeavesTheFileUntouched)
{
    // The file ends before the start of scan, so the error shows up only after the segments have
    // been read. The target must not have been written to by then, and the file list shows that no
    // temporary file stays behind.
    const QByteArray truncated = original.left(original.indexOf("\xFF\xDA"));
    ASSERT_TRUE(JpegFixture::writeFile(path, truncated));
    EXPECT_FALSE(header.saveJpeg(path));
    EXPECT_EQ(JpegFixture::readFile(path), truncated);
    EXPECT_EQ(files(), QStringList { "photo.jpg" });

    // Saving puts tags into an existing JPEG; it fails for a path without a file and creates none.
    EXPECT_FALSE(header.saveJpeg(temp.filePath(QStringLiteral("missing.jpg"))));
    EXPECT_EQ(files(), QStringList { "photo.jpg" });
}

TEST_F(ExifSaveFile, BigEndianHeaderStaysBigEndian)
{
    ExifHeader bigEndian;
    bigEndian.setByteOrder(ExifHeader::BigEndian);
    bigEndian.setImageValue(271, ExifValue(QStringLiteral("Cam")));
    // The first save takes the byte order from the setter, the second from the file that was read,
    // so loading has to remember it.
    ASSERT_TRUE(bigEndian.saveJpeg(path));
    ExifHeader reread;
    ASSERT_TRUE(reread.loadJpeg(path));
    EXPECT_EQ(reread.byteOrder(), ExifHeader::BigEndian);
    ASSERT_TRUE(reread.saveJpeg(path));
    // The byte order mark follows 2 bytes of start of image, 2 of marker, 2 of length and 6 of
    // Exif prefix. The file has no JFIF segment, so the EXIF segment comes first.
    EXPECT_EQ(JpegFixture::readFile(path).mid(12, 2), QByteArray("MM"));
}

} // namespace
