// Tests of the bound on decoding work: the marker walk that counts a
// picture's scans before decoding, and the refusal of pictures whose scans
// times blocks pass the bound while the largest honest ones still pass.
#include "JpegFixtures.h"
#include "media/JpegDecoder.h"
#include "media/JpegScanCount.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <functional>

#include <jpeglib.h>

namespace {

struct QuietErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void JumpOut(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<QuietErrors*>(cinfo->err)->jump, 1);
}

void Silence(j_common_ptr, int) {}

// The scans libjpeg itself reads when it decodes `jpeg` to the end, or -1
// when it fails; warnings (stray bytes between markers) are let pass, as
// libjpeg does by default.
int ScansLibjpegReads(const QByteArray& jpeg)
{
    jpeg_decompress_struct info{};
    QuietErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpOut;
    errors.manager.emit_message = Silence;
    std::vector<JSAMPLE> row;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return -1;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(
        &info, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    row.resize(std::size_t(info.output_width) * std::size_t(info.output_components));
    while (info.output_scanline < info.output_height) {
        JSAMPROW line = row.data();
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    const int scans = info.input_scan_number;
    jpeg_destroy_decompress(&info);
    return scans;
}

QByteArray Baseline()
{
    return EncodeWithQt(QuadrantImage(64, 48));
}

// `jpeg` with `segment` put right after its start-of-image marker.
QByteArray WithSegmentAfterStart(const QByteArray& jpeg, const QByteArray& segment)
{
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// An APP1 segment as cameras write it: Exif data whose thumbnail is a
// complete JPEG of its own, scans and all.
QByteArray ExifWithThumbnail()
{
    const QByteArray thumbnail = EncodeWithQt(QuadrantImage(16, 16), 80, true);
    const QByteArray body = QByteArray("Exif\0\0", 6) + thumbnail;
    const int length = int(body.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + body;
}

struct CountCase {
    const char* name;
    std::function<QByteArray()> make;
    qint64 scans;
};

class ScanCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(ScanCount, AgreesWithTheScansLibjpegReads)
{
    const QByteArray jpeg = GetParam().make();
    EXPECT_EQ(CountJpegScans(jpeg), GetParam().scans);
    EXPECT_EQ(ScansLibjpegReads(jpeg), GetParam().scans);
}

INSTANTIATE_TEST_SUITE_P(Files, ScanCount,
    ::testing::Values(CountCase{"baseline", [] { return Baseline(); }, 1},
        CountCase{"progressive", [] { return EncodeWithQt(QuadrantImage(64, 48), 95, true); }, 10},
        CountCase{"many_scans", [] { return EncodeWithManyScans(QuadrantImage(32, 32), 137); }, 137},
        CountCase{"restart_markers", [] { return EncodeWithRestartMarkers(QuadrantImage(64, 48), 1); }, 1},
        CountCase{"thumbnail_in_exif_is_not_a_scan",
            [] { return WithSegmentAfterStart(Baseline(), ExifWithThumbnail()); }, 1},
        // libjpeg skips an APPn segment that claims less than its own
        // length field and reads on; the scans after it count.
        CountCase{"app_segment_of_length_zero",
            [] {
                return WithSegmentAfterStart(
                    EncodeWithManyScans(QuadrantImage(32, 32), 50), QByteArray("\xFF\xE5\x00\x00", 4));
            },
            50},
        CountCase{"fill_bytes_and_stray_bytes_between_markers",
            [] {
                return WithSegmentAfterStart(
                    EncodeWithQt(QuadrantImage(64, 48), 95, true), QByteArray("junk\xFF\xFF\xFF", 7));
            },
            10},
        CountCase{"data_after_the_end_is_not_read",
            [] { return Baseline() + QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10); }, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ScanCount, NotAJpegHasNoScans)
{
    EXPECT_EQ(CountJpegScans(QByteArray()), 0);
    EXPECT_EQ(CountJpegScans(QByteArray("\xFF", 1)), 0);
    EXPECT_EQ(CountJpegScans(QByteArray("\x89PNG\r\n\x1A\n\xFF\xDA\x00\x08", 12)), 0);
}

// The blocks of a 16384 x 4096 YCbCr picture with 2 x 2 chroma subsampling:
// 2048 x 512 for luma, 1024 x 256 for each chroma component.
constexpr qint64 kLargestPictureBlocks = 2048 * 512 + 2 * 1024 * 256;

struct WorkCase {
    const char* name;
    int scans;
    bool refused;
};

class WorkBound : public ::testing::TestWithParam<WorkCase> {};

// The header claims the largest picture the size guard lets through while
// the scans hold a small one: refused, the error names the work; let
// through, decoding stops at the missing data instead.
TEST_P(WorkBound, ScansOverTheLargestPictureAreRefusedBeforeDecoding)
{
    const WorkCase& c = GetParam();
    const QByteArray jpeg = WithFrameSize(EncodeWithManyScans(QuadrantImage(64, 64), c.scans), 16384, 4096);
    try {
        DecodeJpeg(jpeg);
        FAIL() << "no error raised";
    } catch (const PlatformError& error) {
        const QString& message = error.Message();
        EXPECT_EQ(message.contains(QLatin1String("too many scans for its size")), c.refused) << message.toStdString();
        if (c.refused) {
            EXPECT_TRUE(
                message.contains(QStringLiteral("%1 scans of %2 blocks").arg(c.scans).arg(kLargestPictureBlocks)))
                << message.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scans, WorkBound,
    ::testing::Values(WorkCase{"ten_like_a_standard_progressive_picture", 10, false},
        WorkCase{"last_count_inside_the_bound", int(kMaxJpegBlockScans / kLargestPictureBlocks), false},
        WorkCase{"first_count_past_the_bound", int(kMaxJpegBlockScans / kLargestPictureBlocks) + 1, true},
        WorkCase{"a_thousand", 1000, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(WorkBound, LargestHonestPicturesFitTheBound)
{
    // libjpeg's standard progression: 10 scans for YCbCr, 2 + 4 per
    // component for others. Progressive pictures keep every coefficient
    // (128 bytes a block) within the decoder's 512 MB: at most 4 M blocks.
    constexpr qint64 megapixelBlocks = 1024 * 1024 / 64;
    const struct {
        const char* name;
        qint64 scans;
        qint64 blocks;
    } pictures[] = {
        {"ycbcr_444_64_megapixels", 10, 3LL * 64 * megapixelBlocks},
        {"grey_64_megapixels", 6, 64 * megapixelBlocks},
        {"cmyk_at_the_memory_cap", 18, 512LL * 1024 * 1024 / 128},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        EXPECT_LE(picture.scans * picture.blocks, kMaxJpegBlockScans);
    }
}

} // namespace
