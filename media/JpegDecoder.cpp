// JPEG decoding with libjpeg-turbo behind a longjmp error trap.
#include "media/JpegDecoder.h"

#include "media/FileNameBytes.h"
#include "media/JpegScanCount.h"
#include "media/PictureFit.h"
#include "platform/PlatformError.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

// jpeglib.h first: jerror.h declares some messages only for the library
// version that jpeglib.h's configuration gives.
#include <jpeglib.h>

#include <jerror.h>

namespace {

// Progressive pictures keep all their coefficients in memory, and a hostile
// one can ask for thousands of tiny scans; both are bounded. The scan count
// bounds the fixed cost of each scan, kMaxJpegBlockScans the passes over
// the picture's blocks.
constexpr long kMaxDecoderMemory = 512L * 1024 * 1024;
constexpr int kMaxScans = 1000;

// libjpeg expects error_exit never to return. Ours jumps back into the step
// that called the library. The message waits in a plain buffer, and the step
// functions below hold no object with a destructor: longjmp would skip it.
struct ErrorTrap {
    jpeg_error_mgr manager; // libjpeg is handed &manager; the rest follows it
    jpeg_progress_mgr progress;
    qint64 blocks; // the picture's 8 x 8 blocks once the header is read
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

ErrorTrap* TrapOf(j_common_ptr cinfo)
{
    return reinterpret_cast<ErrorTrap*>(cinfo->err);
}

[[noreturn]] void ExitWithLibraryMessage(j_common_ptr cinfo)
{
    ErrorTrap* trap = TrapOf(cinfo);
    (*cinfo->err->format_message)(cinfo, trap->message);
    std::longjmp(trap->jump, 1);
}

// Warnings after which pixels are missing or garbage. libjpeg carries on
// after them and paints the rest grey; such a picture must fail instead.
bool LosesPixels(int code)
{
    switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
        return true;
    default:
        return false;
    }
}

// Level -1 is a warning, 0 and above are trace output; harmless warnings
// (an unknown JFIF revision, stray bytes between markers) are ignored.
void EmitMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    if (LosesPixels(cinfo->err->msg_code))
        ExitWithLibraryMessage(cinfo);
    cinfo->err->num_warnings++;
}

bool TooMuchWork(qint64 scans, qint64 blocks)
{
    return blocks > 0 && scans > kMaxJpegBlockScans / blocks;
}

void FormatWorkMessage(char* message, std::size_t size, qint64 scans, qint64 blocks)
{
    std::snprintf(message, size,
        "JPEG image has too many scans for its size: %lld scans of %lld blocks each "
        "(at most %lld blocks decoded in all)",
        static_cast<long long>(scans), static_cast<long long>(blocks), static_cast<long long>(kMaxJpegBlockScans));
}

// Runs while libjpeg reads the scans, each counted as it starts; the work
// check repeats the one made from the markers before decoding, so the bound
// holds even for a scan that the marker walk did not see.
void LimitScans(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    ErrorTrap* trap = TrapOf(cinfo);
    const int scans = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    if (scans > kMaxScans) {
        std::snprintf(trap->message, sizeof trap->message, "JPEG image has more than %d scans", kMaxScans);
        std::longjmp(trap->jump, 1);
    }
    if (TooMuchWork(scans, trap->blocks)) {
        FormatWorkMessage(trap->message, sizeof trap->message, scans, trap->blocks);
        std::longjmp(trap->jump, 1);
    }
}

// Each Try step is one setjmp frame around library calls: true when they
// succeeded, false with the library's message in the trap.

bool TryCreate(j_decompress_ptr cinfo, ErrorTrap* trap)
{
    if (setjmp(trap->jump))
        return false;
    jpeg_create_decompress(cinfo);
    cinfo->progress = &trap->progress;
    cinfo->mem->max_memory_to_use = kMaxDecoderMemory;
    return true;
}

bool TryReadHeader(j_decompress_ptr cinfo, ErrorTrap* trap, const unsigned char* data, unsigned long size)
{
    if (setjmp(trap->jump))
        return false;
    jpeg_mem_src(cinfo, data, size);
    jpeg_read_header(cinfo, TRUE);
    return true;
}

// Picks the smallest DCT scale M/8 whose output still covers width x height,
// so that the smooth scale afterwards only ever shrinks.
bool TryScaleToCover(j_decompress_ptr cinfo, ErrorTrap* trap, unsigned width, unsigned height)
{
    if (setjmp(trap->jump))
        return false;
    for (unsigned eighths = 1; eighths <= 8; ++eighths) {
        cinfo->scale_num = eighths;
        cinfo->scale_denom = 8;
        jpeg_calc_output_dimensions(cinfo);
        if (cinfo->output_width >= width && cinfo->output_height >= height)
            break;
    }
    return true;
}

bool TryStart(j_decompress_ptr cinfo, ErrorTrap* trap)
{
    if (setjmp(trap->jump))
        return false;
    jpeg_start_decompress(cinfo);
    return true;
}

unsigned char Times(unsigned a, unsigned b)
{
    return static_cast<unsigned char>((a * b + 127) / 255);
}

// CMYK as Adobe applications write it is stored inverted (0 = full ink).
void CmykRowToRgb32(const unsigned char* cmyk, QRgb* out, unsigned width, bool inverted)
{
    for (unsigned x = 0; x < width; ++x, cmyk += 4) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = qRgb(Times(c, k), Times(m, k), Times(y, k));
    }
}

// Rows go straight into the image's scan lines; CMYK rows pass through
// `cmykRow` (output_width * 4 bytes) and are converted, since libjpeg does
// not convert CMYK to RGB itself.
bool TryReadRows(
    j_decompress_ptr cinfo, ErrorTrap* trap, unsigned char* bits, std::ptrdiff_t bytesPerLine, unsigned char* cmykRow)
{
    if (setjmp(trap->jump))
        return false;
    while (cinfo->output_scanline < cinfo->output_height) {
        unsigned char* line = bits + bytesPerLine * static_cast<std::ptrdiff_t>(cinfo->output_scanline);
        JSAMPROW row = cmykRow ? cmykRow : line;
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return true; // cannot happen with a memory source; the caller checks the count
        if (cmykRow)
            CmykRowToRgb32(cmykRow, reinterpret_cast<QRgb*>(line), cinfo->output_width, cinfo->saw_Adobe_marker);
    }
    return true;
}

class Decompressor {
public:
    Decompressor()
    {
        info_.err = jpeg_std_error(&trap_.manager);
        trap_.manager.error_exit = ExitWithLibraryMessage;
        trap_.manager.emit_message = EmitMessage;
        trap_.progress.progress_monitor = LimitScans;
        Check(TryCreate(&info_, &trap_));
    }
    ~Decompressor() { jpeg_destroy_decompress(&info_); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    j_decompress_ptr Info() { return &info_; }
    ErrorTrap* Trap() { return &trap_; }

    void Check(bool succeeded) const
    {
        if (!succeeded)
            throw PlatformError(QString::fromLocal8Bit(trap_.message));
    }

private:
    jpeg_decompress_struct info_{};
    ErrorTrap trap_{};
};

QString NoMemoryForPicture(int width, int height)
{
    return QStringLiteral("Not enough memory for a picture of %1 x %2 pixels").arg(width).arg(height);
}

void RejectOversized(unsigned width, unsigned height)
{
    if (width > unsigned(kMaxJpegSide) || height > unsigned(kMaxJpegSide)
        || qint64(width) * qint64(height) > kMaxJpegPixels) {
        const QString text = QStringLiteral("JPEG image of %1 x %2 pixels is too large "
                                            "(at most %3 pixels a side and %4 megapixels)");
        throw PlatformError(text.arg(width).arg(height).arg(kMaxJpegSide).arg(kMaxJpegPixels / (1024LL * 1024)));
    }
}

qint64 BlocksOf(j_decompress_ptr info)
{
    qint64 blocks = 0;
    for (int c = 0; c < info->num_components; ++c)
        blocks += qint64(info->comp_info[c].width_in_blocks) * qint64(info->comp_info[c].height_in_blocks);
    return blocks;
}

// Refuses, before any scan is decoded, a picture whose markers announce
// more work than the bound; the walk costs one pass over the bytes.
void RejectTooMuchWork(const QByteArray& data, qint64 blocks)
{
    const qint64 scans = CountJpegScans(data);
    if (TooMuchWork(scans, blocks)) {
        char message[JMSG_LENGTH_MAX + 64];
        FormatWorkMessage(message, sizeof message, scans, blocks);
        throw PlatformError(QString::fromLatin1(message));
    }
}

} // namespace

QImage DecodeJpeg(const QByteArray& data, QSize maxSize)
{
    Decompressor decompressor;
    j_decompress_ptr info = decompressor.Info();
    ErrorTrap* trap = decompressor.Trap();

    decompressor.Check(TryReadHeader(
        info, trap, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size())));
    RejectOversized(info->image_width, info->image_height);
    trap->blocks = BlocksOf(info);
    RejectTooMuchWork(data, trap->blocks);

    const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    // RGB32 is a 32-bit 0xffRRGGBB word: bytes B, G, R, X in memory on a
    // little-endian machine. libjpeg fills X with 0xff.
    info->out_color_space = cmyk ? JCS_CMYK : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB);

    const QSize fullSize(int(info->image_width), int(info->image_height));
    const QSize shownSize = FitPictureSize(fullSize, maxSize);
    if (shownSize != fullSize)
        decompressor.Check(TryScaleToCover(info, trap, unsigned(shownSize.width()), unsigned(shownSize.height())));

    decompressor.Check(TryStart(info, trap));

    QImage decoded(int(info->output_width), int(info->output_height), QImage::Format_RGB32);
    if (decoded.isNull())
        throw PlatformError(NoMemoryForPicture(int(info->output_width), int(info->output_height)));
    std::vector<unsigned char> cmykRow(cmyk ? std::size_t(info->output_width) * 4 : 0);
    decompressor.Check(
        TryReadRows(info, trap, decoded.bits(), decoded.bytesPerLine(), cmyk ? cmykRow.data() : nullptr));
    if (info->output_scanline != info->output_height)
        throw PlatformError(QStringLiteral("Premature end of JPEG file"));

    if (decoded.size() == shownSize)
        return decoded;
    QImage shown = decoded.scaled(shownSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (shown.isNull()) // QImage reports a failed allocation only this way
        throw PlatformError(NoMemoryForPicture(shownSize.width(), shownSize.height()));
    return shown;
}

QImage DecodeJpegFile(const QString& path, QSize maxSize)
{
    // Opened by its bytes, which need not be UTF-8 (FileNameBytes.h); only
    // regular files (or links to them) are read, and a FIFO named "x.jpg"
    // never blocks the game.
    const QString shownPath = QDir::toNativeSeparators(ShownFileName(path));
    const FileRead read = ReadRegularFile(FileNameToBytes(path), kMaxJpegFileBytes);
    if (read.Outcome == FileReadOutcome::TooLarge) {
        const QString text = QStringLiteral("File \"%1\" is too large for a picture (more than %2 MB)");
        throw PlatformError(text.arg(shownPath).arg(kMaxJpegFileBytes / (1024LL * 1024)));
    }
    if (read.Outcome != FileReadOutcome::Read)
        throw PlatformError(QStringLiteral("Cannot open file \"%1\": %2").arg(shownPath, read.Reason));
    // The decoder's reason alone ("Premature end of JPEG file") would leave a
    // player with many pictures guessing which one to remove: the file comes first.
    try {
        return DecodeJpeg(read.Bytes, maxSize);
    } catch (const PlatformError& error) {
        throw PlatformError(QStringLiteral("\"%1\": %2").arg(shownPath, error.Message()));
    }
}
