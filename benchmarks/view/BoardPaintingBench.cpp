// Cost of the board painting on a 640 x 480 picture: one beat (the previous
// lit cell covered again, a new one lit) and laying a 12 x 12 board.
#include "view/BoardPainter.h"

#include <benchmark/benchmark.h>

#include <QImage>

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
        , painter(picture, [this](const QRect& r) { changed += r.width(); })
    {
        painter.Lay(BoardLayout{QSize(640, 480), gridSize, WinColor{0xFF0000}, WinColor{0x808080}});
    }
    QImage picture = MakePicture(640, 480);
    int gridSize;
    long long changed = 0; // consumed so that reporting is part of the measured work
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
        previous = next;
    }
    benchmark::DoNotOptimize(board.changed);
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
    }
    benchmark::DoNotOptimize(board.changed);
}
BENCHMARK(LayTwelveByTwelveBoard)->Unit(benchmark::kMicrosecond);

void BlinkPiece(benchmark::State& state)
{
    Board board(5);
    board.painter.PaintCoveredBoard();
    for (auto _ : state) {
        board.painter.PaintInvertedCell(2, 2);
        board.painter.PaintCoveredCell(2, 2);
    }
    benchmark::DoNotOptimize(board.changed);
}
BENCHMARK(BlinkPiece)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
