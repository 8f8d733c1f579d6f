// The session's two moments of a reaction, from a stepped clock: the board's
// paint that holds the lit cell's inside starts it, the press's entry ends
// it; a paint elsewhere starts nothing. The game's line gets the figures.
#include "GameSessionFixture.h"

#include "settings/HistoryFile.h"

namespace {

class ReactionSessionTest : public GameSessionFixture {
protected:
    void StartSession(const char* more = "")
    {
        WriteIni(QByteArray("[Options]\nExternalOnly=1\nN=2\nSpeed=500\n") + more);
        session_.emplace(Here(), window_, clock_);
        session_->Start();
    }
    QRect LitCell()
    {
        const Board& board = session_->Engine().GameBoard();
        return session_->BoardPicture().Geometry().CellRect(board.LitCol, board.LitRow).ToQRect();
    }
    std::optional<GameSession> session_;
};

TEST_F(ReactionSessionTest, FromThePaintThatShowsTheCellToThePress)
{
    StartSession();
    const Board& board = session_->Engine().GameBoard();
    std::vector<std::uint32_t> expected;
    for (int guard = 0; guard < 100 && !board.IsComplete(); ++guard) {
        session_->Engine().TimerTimer();
        ASSERT_TRUE(board.CellLit);
        const QRect cell = LitCell();
        // A paint of another part of the board, then one that cuts the cell:
        // neither showed it.
        clock_.Advance(2);
        session_->BoardShown(QRegion(cell.translated(cell.width() + 5, 0)));
        session_->BoardShown(QRegion(cell.adjusted(0, 0, -cell.width() / 2, 0)));
        clock_.Advance(3);
        session_->BoardShown(QRegion(cell));
        const std::uint32_t reaction = 200 + 50 * static_cast<std::uint32_t>(expected.size());
        clock_.Advance(reaction);
        session_->PressEntered();
        session_->Engine().ImageMouseDown(board.LitCol, board.LitRow);
        expected.push_back(reaction);
    }
    ASSERT_TRUE(board.IsComplete());
    EXPECT_EQ(session_->Reactions().Current().Times, expected);
    session_->Engine().TimerTimer();
    const HistoryRead read = ReadHistory(ProgramDir() + QLatin1String(HistoryFileName));
    ASSERT_EQ(read.Games.size(), 1u);
    EXPECT_EQ(read.Games[0].ReactionMs, 275); // 200, 250, 300, 350
    EXPECT_EQ(read.Games[0].ReactionBestMs, 200);
    EXPECT_EQ(read.Games[0].Picture, QByteArray("only.jpg"));
}

// A game played with the play key alone: each press ends its reaction as
// the pointer's does, and the game's line says it was a one-key game.
TEST_F(ReactionSessionTest, AOneKeyGamesLineSaysSoAndTimesItsPresses)
{
    StartSession("OneKey=1\n");
    ASSERT_TRUE(session_->Engine().OneKey());
    const Board& board = session_->Engine().GameBoard();
    for (int guard = 0; guard < 100 && !board.IsComplete(); ++guard) {
        session_->Engine().TimerTimer();
        session_->BoardShown(QRegion(LitCell()));
        clock_.Advance(400);
        session_->PressEntered();
        session_->Engine().PlayKeyDown();
    }
    ASSERT_TRUE(board.IsComplete());
    session_->Engine().TimerTimer();
    const HistoryRead read = ReadHistory(ProgramDir() + QLatin1String(HistoryFileName));
    ASSERT_EQ(read.Games.size(), 1u);
    EXPECT_TRUE(read.Games[0].OneKey);
    EXPECT_EQ(read.Games[0].ReactionMs, 400);
}

} // namespace
