// Tests of the libjpeg-turbo decoder: colour spaces, scaling to a limit,
// and every kind of bad input turned into a PlatformError.
#include "media/JpegDecoder.h"
#include "JpegFixtures.h"
#include "MediaTestFiles.h"
#include "media/PictureCatalogue.h"
#include "media/PictureLoader.h"
#include "platform/PlatformError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

// The largest difference in any one colour channel, with alpha left out: (100,100,100) against
// (102,99,100) gives 2. A maximum keeps one badly wrong channel from hiding behind two good ones,
// as it could in an average.
int ChannelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Checks the centre of each quadrant of a QuadrantImage, however scaled.
void ExpectQuadrants(const QImage& image, int tolerance)
{
    const int w = image.width(), h = image.height();
    // The points follow from the image's own size: at 64 x 48 they are (16,12), (48,12), (16,36)
    // and (48,36). They lie far from the borders between quadrants, where JPEG coding and scaling
    // blend the colours. Four different colours also reveal a flipped picture or swapped channels.
    EXPECT_LE(ChannelDistance(image.pixel(w / 4, h / 4), qRgb(255, 0, 0)), tolerance);
    EXPECT_LE(ChannelDistance(image.pixel(3 * w / 4, h / 4), qRgb(0, 255, 0)), tolerance);
    EXPECT_LE(ChannelDistance(image.pixel(w / 4, 3 * h / 4), qRgb(0, 0, 255)), tolerance);
    EXPECT_LE(ChannelDistance(image.pixel(3 * w / 4, 3 * h / 4), qRgb(255, 255, 255)), tolerance);
}

struct GoodCase {
    const char* name;
    // A function rather than the bytes, so the picture is encoded while its test runs and not when
    // the cases are registered.
    std::function<QByteArray()> make;
};

class GoodJpeg : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodJpeg, DecodesToRgb32WithItsOwnSizeAndColours)
{
    const QImage decoded = DecodeJpeg(GetParam().make());
    ASSERT_EQ(decoded.format(), QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), QSize(64, 48));
    ExpectQuadrants(decoded, 8);
    // RGB32 requires the unused byte to be 0xff; painting relies on it.
    for (int y = 0; y < decoded.height(); ++y) {
        // The raw line is read because QImage::pixel() fills in an alpha of 255 for RGB32 and
        // would hide a wrong byte. The cast relies on the format asserted above, which stores each
        // pixel as one QRgb.
        const auto* line = reinterpret_cast<const QRgb*>(decoded.constScanLine(y));
        for (int x = 0; x < decoded.width(); ++x)
            ASSERT_EQ(qAlpha(line[x]), 255) << x << "," << y;
    }
}

// One picture in four encodings must give the same quadrants. The two CMYK cases pass opposite
// flags to the encoder, so a decoder that treats both kinds of ink values alike fails one of them.
// The names become part of the test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ColourSpaces, GoodJpeg,
    ::testing::Values(GoodCase{"baseline_ycbcr", [] { return EncodeWithQt(QuadrantImage(64, 48)); }},
        GoodCase{"progressive", [] { return EncodeWithQt(QuadrantImage(64, 48), 95, true); }},
        GoodCase{"cmyk_adobe_inverted", [] { return EncodeCmyk(QuadrantImage(64, 48), true); }},
        GoodCase{"cmyk_plain", [] { return EncodeCmyk(QuadrantImage(64, 48), false); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(JpegDecoder, GrayscaleComesOutGrey)
{
    QImage grey(32, 32, QImage::Format_Grayscale8);
    grey.fill(100);
    const QImage decoded = DecodeJpeg(EncodeWithQt(grey));
    ASSERT_EQ(decoded.format(), QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), QSize(32, 32));
    EXPECT_LE(ChannelDistance(decoded.pixel(16, 16), qRgb(100, 100, 100)), 2);
    EXPECT_EQ(qAlpha(reinterpret_cast<const QRgb*>(decoded.constScanLine(0))[0]), 255);
}

TEST(JpegDecoder, AgreesWithQtsOwnReader)
{
    // A picture with detail, so that a wrong channel order or row stride shows.
    QImage source(97, 61, QImage::Format_RGB32);
    // Red grows with x and reaches 255 at column 96, green grows with y and reaches it at row 60,
    // and blue wraps with their product. Neither 97 nor 61 is a multiple of 8, so the picture also
    // ends inside a JPEG block.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x * 255 / 96, y * 255 / 60, (x * y) % 256));
    const QByteArray jpeg = EncodeWithQt(source, 90);
    QImage byQt;
    ASSERT_TRUE(byQt.loadFromData(jpeg, "JPEG"));
    const QImage ours = DecodeJpeg(jpeg);
    // The loop below reads both images at the same coordinates, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(ours.size(), byQt.size());
    int worst = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            worst = std::max(worst, ChannelDistance(ours.pixel(x, y), byQt.pixel(x, y)));
    // Both readers decode the same bytes, so the loss from encoding cancels out and only small
    // differences in arithmetic remain to be allowed for.
    EXPECT_LE(worst, 2);
}

TEST(JpegDecoder, AcceptsAProgressivePictureOfAThousandScans)
{
    const QImage decoded = DecodeJpeg(EncodeWithManyScans(QuadrantImage(32, 32), 1000));
    EXPECT_EQ(decoded.size(), QSize(32, 32));
    ExpectQuadrants(decoded, 12);
}

TEST(JpegDecoder, RejectsAProgressivePictureOfMoreScans)
{
    // Each scan costs a pass over the whole picture: thousands of tiny
    // scans make a small file take minutes to decode.
    try {
        // One scan more than the picture accepted above, so the two tests together fix the limit
        // at exactly 1000.
        DecodeJpeg(EncodeWithManyScans(QuadrantImage(32, 32), 1001));
        FAIL() << "no error raised";
    } catch (const PlatformError& error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("more than 1000 scans"))) << error.Message().toStdString();
    }
}

struct ScaleCase {
    const char* name;
    QSize picture;
    // A default QSize, which is -1 x -1 and not valid, stands for no limit.
    QSize limit;
    QSize expected;
};

class ScaledJpeg : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledJpeg, FitsTheLimitWithItsAspectRatio)
{
    const ScaleCase& c = GetParam();
    const QImage decoded = DecodeJpeg(EncodeWithQt(QuadrantImage(c.picture.width(), c.picture.height())), c.limit);
    EXPECT_EQ(decoded.size(), c.expected);
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    ExpectQuadrants(decoded, 12);
}

// The tighter side sets the scale and the other is rounded down. For 600 x 1800 within 1280 x 800
// the height decides: 600 * 800 / 1800 = 266.7, giving 266. For 1281 x 720 the width decides: 720
// * 1280 / 1281 = 719.4, giving 719. A picture smaller than the limit is not enlarged.
INSTANTIATE_TEST_SUITE_P(Limits, ScaledJpeg,
    ::testing::Values(ScaleCase{"no_limit", {640, 480}, {}, {640, 480}},
        ScaleCase{"fits_already", {300, 200}, {400, 400}, {300, 200}},
        ScaleCase{"exactly_the_limit", {400, 300}, {400, 300}, {400, 300}},
        ScaleCase{"exact_eighth", {1600, 1200}, {200, 150}, {200, 150}},
        ScaleCase{"wider_than_limit", {1600, 1200}, {400, 400}, {400, 300}},
        ScaleCase{"taller_than_limit", {600, 1800}, {1280, 800}, {266, 800}},
        ScaleCase{"one_pixel_over", {1281, 720}, {1280, 800}, {1280, 719}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Bad data, each decoded from a file through the catalogue's own loader.
struct BadCase {
    const char* name;
    std::function<QByteArray()> make;
    const char* messagePart; // the library's or our own words
};

// Encoded anew on each call. The cases that cut the data by its length, and the comparison of file
// and bytes, need each call to return the same bytes.
QByteArray GoodBytes()
{
    return EncodeWithQt(QuadrantImage(64, 48));
}

QByteArray PngBytes()
{
    // The buffer writes straight into this array, so the array is declared first and outlives it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QuadrantImage(16, 16).save(&buffer, "PNG");
    return bytes;
}

QByteArray RandomBytes()
{
    // A fixed seed gives the same bytes on every run, so the expected message cannot change by
    // chance.
    QRandomGenerator generator(20261216);
    QByteArray bytes(4096, '\0');
    for (char& b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

QByteArray CorruptedEntropyData()
{
    // Markers in the middle of the scan data: the decoder meets them early.
    QByteArray jpeg = EncodeWithQt(QuadrantImage(256, 256), 95);
    // Each step of 50 raises i / 50 by one, so the second byte runs through D0 to D7 in turn, the
    // restart markers of JPEG. Stopping 200 bytes early keeps i + 1 inside the array and leaves
    // the end of the file intact, so the error comes from the corruption and not from a missing
    // end.
    for (qsizetype i = jpeg.size() / 2; i < jpeg.size() - 200; i += 50) {
        jpeg[i] = char(0xFF);
        jpeg[i + 1] = char(0xD0 + (i / 50) % 8);
    }
    return jpeg;
}

class BadJpeg : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadJpeg, RaisesAMessageAndKeepsThePreviousPicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString dir = folder.path() + QLatin1Char('/');
    WriteTestFile(dir + QStringLiteral("good.jpg"), GoodBytes());
    WriteTestFile(dir + QStringLiteral("bad.jpg"), GetParam().make());

    SeededRandomSource random(1);
    PictureCatalogue catalogue(random);
    catalogue.PictureDir = dir;
    // With the embedded pictures left out and one name in the list, the draw has a single outcome
    // whatever the seed.
    catalogue.ExternalOnly = true;
    catalogue.ExternalPictures = {QStringLiteral("good.jpg")};
    catalogue.ChoosePicture();
    const QImage previous = catalogue.Picture();
    // Makes sure that a real picture was loaded first; otherwise the comparison at the end could
    // pass on two null images.
    ASSERT_EQ(previous.size(), QSize(64, 48));

    catalogue.ExternalPictures = {QStringLiteral("bad.jpg")};
    try {
        catalogue.ChoosePicture();
        FAIL() << "no error raised";
    } catch (const PlatformError& error) {
        // The file first, so a player with many pictures knows which one to remove.
        const QString file = QStringLiteral("\"%1bad.jpg\": ").arg(dir);
        EXPECT_TRUE(error.Message().startsWith(file)) << error.Message().toStdString();
        // Only the text after the file name is searched, so a word in the folder's path cannot
        // satisfy the check.
        EXPECT_TRUE(error.Message().mid(file.size()).contains(QLatin1String(GetParam().messagePart)))
            << error.Message().toStdString();
    }
    EXPECT_EQ(catalogue.Picture(), previous);
    EXPECT_EQ(catalogue.PictureName(), QStringLiteral("good.jpg")) << "the name of the picture still shown";
}

// libjpeg by itself reports a premature end and corrupt data as mere warnings and goes on, so
// these cases show that the decoder turns them into errors. The size cases alter only what the
// header claims: 16385 is one over the side limit, while 16384 x 8192 keeps to it and fails on its
// area of 134,217,728 pixels.
INSTANTIATE_TEST_SUITE_P(Files, BadJpeg,
    ::testing::Values(BadCase{"empty", [] { return QByteArray(); }, "Empty input file"},
        BadCase{
            "truncated_in_scan", [] { return GoodBytes().left(GoodBytes().size() / 2); }, "Premature end of JPEG file"},
        BadCase{"last_three_bytes_missing", [] { return GoodBytes().chopped(3); }, "Premature end of JPEG file"},
        BadCase{"truncated_in_header", [] { return GoodBytes().left(40); }, "Premature end of JPEG file"},
        BadCase{"only_start_marker", [] { return QByteArray("\xFF\xD8", 2); }, "Premature end of JPEG file"},
        BadCase{"png_renamed", [] { return PngBytes(); }, "Not a JPEG file"},
        BadCase{"random_bytes", [] { return RandomBytes(); }, "Not a JPEG file"},
        BadCase{"corrupt_scan_data", [] { return CorruptedEntropyData(); }, "Corrupt JPEG data"},
        BadCase{"claims_60000_x_60000", [] { return WithFrameSize(GoodBytes(), 60000, 60000); }, "60000 x 60000"},
        BadCase{"side_over_limit", [] { return WithFrameSize(GoodBytes(), 16385, 16); }, "too large"},
        BadCase{"area_over_limit", [] { return WithFrameSize(GoodBytes(), 16384, 8192); }, "too large"},
        BadCase{"zero_width", [] { return WithFrameSize(GoodBytes(), 0, 48); }, "Empty JPEG image"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(JpegDecoder, SizeLimitIsInclusive)
{
    // 16384 x 16 passes the guard; the header lies about the size, so the
    // decoder then runs out of data, which proves it got past the guard.
    try {
        DecodeJpeg(WithFrameSize(GoodBytes(), 16384, 16));
        FAIL() << "no error raised";
    } catch (const PlatformError& error) {
        EXPECT_FALSE(error.Message().contains(QLatin1String("too large"))) << error.Message().toStdString();
    }
}

enum class Entry { Missing, Folder, Fifo, DanglingLink };

struct UnreadableCase {
    const char* name;
    Entry entry;
};

class UnreadableFile : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFile, ErrorNamesTheFile)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/x.jpg");
    switch (GetParam().entry) {
    case Entry::Missing:
        break;
    case Entry::Folder:
        ASSERT_TRUE(QDir().mkdir(path));
        break;
    case Entry::Fifo:
        // Opening a FIFO for reading normally waits for a writer, and none ever comes here. A
        // decoder that simply opened the path would hang instead of raising an error.
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Entry::DanglingLink:
        // The target is never created, so the link itself exists but leads nowhere.
        ASSERT_TRUE(QFile::link(folder.path() + QStringLiteral("/gone.jpg"), path));
        break;
    }
    try {
        DecodeJpegFile(path);
        FAIL() << "no error raised";
    } catch (const PlatformError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("\"%1\"").arg(path))) << error.Message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableFile,
    ::testing::Values(UnreadableCase{"missing", Entry::Missing}, UnreadableCase{"folder_named_jpg", Entry::Folder},
        UnreadableCase{"fifo_named_jpg", Entry::Fifo}, UnreadableCase{"dangling_link", Entry::DanglingLink}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(JpegDecoder, FileDecodesLikeItsBytes)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/a.jpg");
    WriteTestFile(path, GoodBytes());
    EXPECT_EQ(DecodeJpegFile(path), DecodeJpeg(GoodBytes()));
}

// Draws embedded picture `index` whenever it is asked.
class FixedDraw final : public RandomSource {
public:
    int index = 0;
    // The bound is ignored, so whoever sets the index must keep it below the number of pictures,
    // as the loop below does.
    int Below(int) override { return index; }
    double Real() override { return 0.0; }
};

// The program chooses among all 60 without looking first: a missing one must
// fail here. Each is drawn by the catalogue as a game draws it.
TEST(EmbeddedPictures, EveryOneDecodes)
{
    FixedDraw random;
    JpegPictureLoader loader;
    PictureCatalogue catalogue(random, loader);
    for (int i = 0; i < PictureCatalogue::kEmbeddedCount; ++i) {
        SCOPED_TRACE(i);
        // The catalogue was built before this assignment and still sees it, because it refers to
        // this very object. The source must therefore live as long as the catalogue.
        random.index = i;
        ASSERT_NO_THROW(catalogue.ChoosePicture());
        // The number is padded to four digits, so index 7 must give ZVRK0007.
        EXPECT_EQ(catalogue.PictureName(), QStringLiteral("ZVRK%1").arg(i, 4, 10, QLatin1Char('0')));
        EXPECT_FALSE(catalogue.Picture().isNull());
        EXPECT_EQ(catalogue.Picture().format(), QImage::Format_RGB32);
    }
}

TEST(EmbeddedPictures, MissingResourceFailsNamingIt)
{
    try {
        // Far beyond the names the catalogue can draw, which end at ZVRK0059 for 60 pictures.
        JpegPictureLoader().LoadEmbedded(QStringLiteral("ZVRK9999"));
        FAIL() << "no error raised";
    } catch (const PlatformError& error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("ZVRK9999"))) << error.Message().toStdString();
    }
}

} // namespace
