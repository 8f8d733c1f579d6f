// Decoding speed of the embedded pictures (ours against QImage's own reader),
// of a 4000 x 3000 photo scaled down to a 1280 x 800 limit, and of the
// largest pictures against the bound on scans times blocks.
#include "media/JpegDecoder.h"
#include "media/PictureCatalogue.h"
#include "media/ProgramResourceBytes.h"
#include "platform/PlatformError.h"
#include "tests/media/JpegFixtures.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

namespace {

// Both embedded benchmarks draw from this one set. It is read on the first call and kept for the
// rest of the process. An empty list means that a resource could not be read, and callers test for
// that before they start timing.
const std::vector<QByteArray>& EmbeddedPictures()
{
    static const std::vector<QByteArray> pictures = [] {
        std::vector<QByteArray> bytes;
        for (int i = 0; i < PictureCatalogue::kEmbeddedCount; ++i) {
            try {
                // The index is padded with zeros to four digits, so 7 asks for ZVRK0007 and 59 for
                // ZVRK0059.
                bytes.push_back(ProgramResourceBytes(
                    QStringLiteral("JPEG"), QStringLiteral("ZVRK%1").arg(i, 4, 10, QLatin1Char('0'))));
            } catch (...) {
                // One failure drops the pictures already read, so a partial set is never timed.
                // The empty list is then the static's value, and later calls do not try again.
                return std::vector<QByteArray>();
            }
        }
        return bytes;
    }();
    return pictures;
}

// One pass over all 60 embedded pictures per iteration.
void BM_EmbeddedOurDecoder(benchmark::State& state)
{
    const auto& pictures = EmbeddedPictures();
    if (pictures.empty()) {
        state.SkipWithError("embedded pictures not in the resources");
        return;
    }
    for (auto _ : state) {
        for (const QByteArray& jpeg : pictures)
            benchmark::DoNotOptimize(DecodeJpeg(jpeg));
    }
    // Items are single pictures, not passes, so the reported rate is pictures per second.
    state.SetItemsProcessed(state.iterations() * int64_t(pictures.size()));
}
BENCHMARK(BM_EmbeddedOurDecoder)->Unit(benchmark::kMillisecond);

// Takes the same bytes and counts items the same way as BM_EmbeddedOurDecoder, so the two rates
// compare directly.
void BM_EmbeddedQtReader(benchmark::State& state)
{
    const auto& pictures = EmbeddedPictures();
    if (pictures.empty()) {
        state.SkipWithError("embedded pictures not in the resources");
        return;
    }
    for (auto _ : state) {
        for (const QByteArray& jpeg : pictures) {
            QImage image;
            if (!image.loadFromData(jpeg, "JPEG"))
                state.SkipWithError("QImage cannot read an embedded picture");
            benchmark::DoNotOptimize(image);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(pictures.size()));
}
BENCHMARK(BM_EmbeddedQtReader)->Unit(benchmark::kMillisecond);

// A photo-like picture with detail everywhere (gradients, shapes, noise),
// encoded once at quality 90.
const QByteArray& LargePhoto()
{
    static const QByteArray jpeg = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 4000, 3000);
        sky.setColorAt(0, QColor(40, 90, 170));
        sky.setColorAt(1, QColor(230, 190, 120));
        painter.fillRect(image.rect(), sky);
        // The fixed seed repeats the same sequence of draws on every run, which keeps timings from
        // different runs comparable.
        QRandomGenerator random(4000);
        for (int i = 0; i < 3000; ++i) {
            painter.setBrush(QColor::fromRgb(random.generate() | 0xff000000u));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(
                random.bounded(4000), random.bounded(3000), 5 + random.bounded(120), 5 + random.bounded(120));
        }
        // Painting has to be finished before the loop below writes to the pixels directly through
        // scanLine.
        painter.end();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // The grain runs from -12 to 11 and is shared by the three channels, so it changes
                // brightness rather than tint. The clamp keeps each channel a valid byte: 250 + 11
                // becomes 255, and 5 - 12 becomes 0.
                const int grain = int(random.bounded(24)) - 12;
                const QRgb p = line[x];
                line[x] = qRgb(qBound(0, qRed(p) + grain, 255), qBound(0, qGreen(p) + grain, 255),
                    qBound(0, qBlue(p) + grain, 255));
            }
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(90);
        writer.write(image);
        return bytes;
    }();
    return jpeg;
}

void BM_LargePhotoFullSize(benchmark::State& state)
{
    // Fetched ahead of the loop, so painting and encoding the photo on first use stay out of the
    // timing.
    const QByteArray& jpeg = LargePhoto();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeJpeg(jpeg));
    state.counters["bytes"] = double(jpeg.size());
}
BENCHMARK(BM_LargePhotoFullSize)->Unit(benchmark::kMillisecond);

void BM_LargePhotoTo1280x800(benchmark::State& state)
{
    const QByteArray& jpeg = LargePhoto();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeJpeg(jpeg, QSize(1280, 800)));
}
BENCHMARK(BM_LargePhotoTo1280x800)->Unit(benchmark::kMillisecond);

// The counterpart to BM_LargePhotoTo1280x800: a full-size decode followed by a smooth scale.
// Keeping the 4:3 shape makes the height the limit, so the result is 1066 x 800.
void BM_LargePhotoQtReaderThenSmoothScale(benchmark::State& state)
{
    const QByteArray& jpeg = LargePhoto();
    for (auto _ : state) {
        QImage image;
        image.loadFromData(jpeg, "JPEG");
        benchmark::DoNotOptimize(image.scaled(QSize(1280, 800), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}
BENCHMARK(BM_LargePhotoQtReaderThenSmoothScale)->Unit(benchmark::kMillisecond);

// The largest picture the size guard accepts, in a standard progressive
// encoding (10 scans), and with the most scans the work bound lets through
// (85 of 1.5 M blocks); encoded once, which takes several seconds.
const QByteArray& LargestInScans(int scans)
{
    // Keyed by scan count. Inserting into a std::map does not move its other entries, so
    // references returned earlier stay valid.
    static std::map<int, QByteArray> encoded;
    auto found = encoded.find(scans);
    if (found == encoded.end())
        found = encoded.emplace(scans, EncodeWithManyScans(QuadrantImage(16384, 4096), scans)).first;
    return found->second;
}

void BM_LargestProgressive(benchmark::State& state)
{
    const QByteArray& jpeg = LargestInScans(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeJpeg(jpeg));
    state.counters["bytes"] = double(jpeg.size());
}
// The divisor is the picture's count of 8 x 8 blocks: 2048 x 512 for luma plus two chroma planes
// of 1024 x 256, 1572864 in all. Integer division rounds down, giving the highest scan count
// within the bound. The iteration count is fixed because each decode is long.
BENCHMARK(BM_LargestProgressive)
    ->Arg(10)
    ->Arg(int(kMaxJpegBlockScans / (2048 * 512 + 2 * 1024 * 256)))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// One scan past the bound: refused from the markers, before decoding.
void BM_LargestProgressiveRefused(benchmark::State& state)
{
    // Adding one to the rounded-down quotient gives the smallest scan count that exceeds the
    // bound.
    const QByteArray& jpeg = LargestInScans(int(kMaxJpegBlockScans / (2048 * 512 + 2 * 1024 * 256)) + 1);
    for (auto _ : state) {
        try {
            DecodeJpeg(jpeg);
            // Reached only when DecodeJpeg returns normally. An exception other than PlatformError
            // is not caught here.
            state.SkipWithError("the picture was not refused");
        } catch (const PlatformError&) {
        }
    }
}
BENCHMARK(BM_LargestProgressiveRefused)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Painting the test photo and Qt's image plugins need a GUI application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen during this construction, so the variable must be set before
    // it; a value given by the caller is kept. Qt also removes the arguments it recognises,
    // leaving the rest for the benchmark library.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
