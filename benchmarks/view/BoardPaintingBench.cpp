// Cost of the board painting on a 640 x 480 picture: one beat (the previous
// lit cell covered again, a new one lit) and laying a 12 x 12 board, each
// with the copy of every area it reports out of the board image, as the
// window's repaint does.
#include "view/BoardPainter.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

QImage MakePicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return picture;
}

struct Board {
    explicit Board(int n)
        : gridSize(n)
        , painter(picture, [this](const QRect& r) { changed.push_back(r); })
    {
        painter.SetColours(WinColor{0xFF0000}, WinColor{0x808080});
        painter.LayBoard(gridSize);
    }
    // Copies every reported area out of the board image, as the board's
    // repaint draws it.
    void Repaint()
    {
        const QImage& board = painter.Board();
        for (const QRect& area : changed) {
            const std::ptrdiff_t left = std::ptrdiff_t{area.left()} * 4; // 4 bytes a pixel
            for (int y = area.top(); y <= area.bottom(); ++y)
                std::memcpy(
                    scratch.scanLine(y) + left, board.constScanLine(y) + left, static_cast<size_t>(area.width()) * 4);
        }
        changed.clear();
        benchmark::DoNotOptimize(scratch.bits());
    }
    QImage picture = MakePicture(640, 480);
    QImage scratch{640, 480, QImage::Format_RGB32};
    int gridSize;
    std::vector<QRect> changed;
    BoardPainter painter;
};

void TickPainting(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Board board(n);
    board.painter.PaintCoveredBoard();
    int previous = 0;
    int next = 0;
    for (auto _ : state) {
        // Walk the cells in a stride so consecutive beats light cells far apart, as random draws do.
        next = (next + 7) % (n * n);
        board.painter.PaintCoveredCell(previous % n, previous / n);
        board.painter.PaintLitCell(next % n, next / n);
        board.Repaint();
        previous = next;
    }
}
BENCHMARK(TickPainting)->Arg(5)->Arg(12)->Unit(benchmark::kMicrosecond);

void LayTwelveByTwelveBoard(benchmark::State& state)
{
    Board board(12);
    for (auto _ : state) {
        board.painter.PaintCoveredBoard();
        for (int column = 0; column < 12; ++column)
            for (int row = 0; row < 12; ++row)
                board.painter.PaintRevealedCell(column, row);
        board.changed = {QRect(0, 0, 640, 480)};
        board.Repaint();
    }
}
BENCHMARK(LayTwelveByTwelveBoard)->Unit(benchmark::kMicrosecond);

void BlinkPiece(benchmark::State& state)
{
    Board board(5);
    board.painter.PaintCoveredBoard();
    for (auto _ : state) {
        board.painter.PaintInvertedCell(2, 2);
        board.painter.PaintCoveredCell(2, 2);
        board.Repaint();
    }
}
BENCHMARK(BlinkPiece)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
