// The statistics window: its layout, its texts and the clear button.
#include "shell/widgets/Statistika.h"

#include "game/PlayTimeFormat.h"
#include "media/PictureCredits.h"
#include "platform/widgets/ErrorBox.h"
#include "platform/widgets/MessageBoxes.h"
#include "settings/HistoryFile.h"
#include "shell/GameSession.h"
#include "shell/widgets/HistoryPlotView.h"
#include "shell/widgets/ReactionMapView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// The parent given here owns the label and deletes it. Plain text format keeps Qt from guessing at
// rich text, so a title or an error message holding "<" or "&" shows as written.
QLabel* NewLabel(QWidget* parent, const char* name, bool wrap = true)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}

// A definition's line break ("\r") as the label shows one.
QString Lines(QString text)
{
    // The pair goes first: replacing single returns first would turn "a\r\nb" into "a\n\nb", an
    // empty line too many.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// "%1" .. "%9" replaced once each, in one pass: a value never becomes a placeholder.
QString Filled(const QString& format, const QStringList& values)
{
    // Only the format is scanned and values are appended whole, so a picture title holding "%2"
    // stays as it is, where chained arg() calls would fill it again.
    QString text;
    for (int i = 0; i < format.size(); ++i) {
        // One digit is read: "%1" gives index 0, and "%10" is the first value followed by "0". A
        // number with no value, such as "%3" with two values, falls through and is copied as text.
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] >= u'1' && format[i + 1] <= u'9') {
            const int index = format[i + 1].unicode() - u'1';
            if (index < values.size()) {
                text += values[index];
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

} // namespace

TStatistikaFm::TStatistikaFm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("StatistikaFm"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(false);

    MapaLbl = NewLabel(this, "MapaLbl", false);
    // The bold copy of the label's own font serves both headings, so they keep the same family and
    // size.
    QFont heading = MapaLbl->font();
    heading.setBold(true);
    MapaLbl->setFont(heading);
    MapaObr = new ReactionMapView(this);
    MapaObr->setObjectName(QStringLiteral("MapaObr"));
    BezMapyLbl = NewLabel(this, "BezMapyLbl");
    BezMapyLbl->setAlignment(Qt::AlignCenter);
    BezMapyLbl->setMinimumSize(240, 120);
    AutorLbl = NewLabel(this, "AutorLbl");
    GrafLbl = NewLabel(this, "GrafLbl", false);
    GrafLbl->setFont(heading);
    GrafObr = new HistoryPlotView(this);
    GrafObr->setObjectName(QStringLiteral("GrafObr"));
    PrazdnoLbl = NewLabel(this, "PrazdnoLbl");
    PrazdnoLbl->setAlignment(Qt::AlignCenter);
    PrazdnoLbl->setMinimumSize(300, 120);
    CislaLbl = NewLabel(this, "CislaLbl", false);
    CislaLbl->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    VysvetleniLbl = NewLabel(this, "VysvetleniLbl");
    NezapsanoLbl = NewLabel(this, "NezapsanoLbl");
    NezapsanoLbl->setStyleSheet(QStringLiteral("font-weight: bold"));

    VymazatBtn = new QPushButton(this);
    VymazatBtn->setObjectName(QStringLiteral("VymazatBtn"));
    // Qt makes a dialog's push buttons auto-default, and a focused one would then take Enter. With
    // this off, Enter goes to the default button, which closes, and not to clearing the history.
    VymazatBtn->setAutoDefault(false);
    ZavritBtn = new QPushButton(this);
    ZavritBtn->setObjectName(QStringLiteral("ZavritBtn"));
    ZavritBtn->setDefault(true);

    auto* map = new QVBoxLayout;
    map->addWidget(MapaLbl);
    // The map and its substitute label share one place with equal stretch. A hidden widget takes
    // no room in a layout, so ShowTexts, which shows exactly one of the two, decides what fills
    // it; the plot below works the same way.
    map->addWidget(MapaObr, 1);
    map->addWidget(BezMapyLbl, 1);
    map->addWidget(AutorLbl);
    auto* plot = new QVBoxLayout;
    plot->addWidget(GrafLbl);
    plot->addWidget(GrafObr, 1);
    plot->addWidget(PrazdnoLbl, 1);
    plot->addWidget(CislaLbl);
    auto* columns = new QHBoxLayout;
    columns->addLayout(map, 1);
    columns->addSpacing(12);
    columns->addLayout(plot, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(VymazatBtn);
    buttons->addStretch();
    buttons->addWidget(ZavritBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(VysvetleniLbl);
    layout->addWidget(NezapsanoLbl);
    layout->addLayout(buttons);

    // Closing only hides the window, as it is not set to delete itself on close, so it can be
    // filled and shown again.
    connect(ZavritBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(VymazatBtn, &QPushButton::clicked, this, Guarded([this] { VymazatBtnClick(); }));
    // Comes last because ShowTexts touches nearly every widget made above. With no session and no
    // games yet, it picks the two substitute labels.
    ShowTexts();
}

// The field is one of this object's own text members. Each property written while a definition
// loads shows everything again from what Fill kept, so a language switch never reads the history
// file here.
void TStatistikaFm::Set(QString& field, const QString& text)
{
    field = text;
    ShowTexts();
}

void TStatistikaFm::Fill()
{
    // Emptied before the session is looked at, so a window without one shows no game, plot or
    // error from an earlier filling.
    lastGame_.reset();
    lastPicture_ = QImage();
    lastPictureName_.clear();
    games_.clear();
    readError_.clear();
    unwritten_.clear();
    if (session_) {
        lastGame_ = session_->Reactions().LastFinished();
        lastPicture_ = session_->History().LastPicture();
        lastPictureName_ = session_->History().LastPictureName();
        setting_ = session_->Engine().Setting();
        const HistoryRead read = ReadHistory(session_->History().Path());
        readError_ = read.Error;
        // The games are chosen by the same setting_ that the plot's heading shows, and by the
        // one-key mode at this moment; a later change of either shows only after the next Fill.
        games_ = MatchingGames(read.Games, HistoryFilter{setting_, session_->OneKeyNow()});
        if (const std::optional<PlatformError> failure = session_->History().PendingFailure())
            unwritten_ = failure->FullMessage();
    }
    // Room for the map and the plot side by side at the first opening; the
    // player may resize it after.
    if (!isVisible())
        resize(sizeHint().expandedTo(QSize(860, 520)));
    MapaObr->SetGame(lastGame_, lastPicture_);
    GrafObr->SetGames(games_);
    VymazatBtn->setEnabled(session_ != nullptr);
    ShowTexts();
}

void TStatistikaFm::ShowTexts()
{
    // The map needs all three: a finished game, its map and a picture to paint on. The credit
    // below depends on the same condition, so it never stands beside the substitute label.
    const bool hasMap = lastGame_ && lastGame_->HasMap() && !lastPicture_.isNull();
    MapaObr->setVisible(hasMap);
    BezMapyLbl->setVisible(!hasMap);
    BezMapyLbl->setText(Lines(lastGame_ && !lastGame_->HasMap() ? densityChangedText_ : noGameText_));
    MapaObr->SetNeverHitLabel(neverHitLabel_);
    MapaObr->setAccessibleName(mapName_);

    const std::optional<PictureCredit> credit = hasMap ? EmbeddedPictureCredit(lastPictureName_) : std::nullopt;
    AutorLbl->setVisible(credit.has_value());
    if (credit)
        AutorLbl->setText(Filled(creditFormat_, {credit->Title, credit->Author, credit->Licence}));

    const QLocale locale = session_ ? session_->ShownLocale() : QLocale();
    GrafLbl->setText(Filled(settingFormat_, {QString::number(setting_.GridSize), QString::number(setting_.Speed)}));
    const bool hasGames = !games_.empty();
    GrafObr->setVisible(hasGames);
    PrazdnoLbl->setVisible(!hasGames);
    GrafObr->SetLabels(playTimeLegend_, reactionLegend_, bestLegend_);
    GrafObr->setAccessibleName(plotName_);

    const HistoryFigures figures = FiguresOf(games_);
    const QString none = QStringLiteral("–");
    const auto time = [&](const std::optional<std::int64_t>& ms) {
        return ms ? FormatRecordTime(static_cast<std::uint32_t>(*ms), locale) : none;
    };
    const auto reaction = [&](const std::optional<std::int64_t>& ms) {
        return ms ? QStringLiteral("%1 ms").arg(locale.toString(static_cast<qlonglong>(*ms))) : none;
    };
    // The closing "%" has no digit after it, so arg() leaves it alone: 85 gives "85 %".
    const QString rate = figures.HitRate ? QStringLiteral("%1 %").arg(*figures.HitRate) : none;
    // The order of this list is the contract with figuresFormat_: %1 games, %2 best and %3 median
    // play time, %4 mean and %5 best reaction, %6 hit rate. A translation may reorder or omit
    // them, but a change here needs every definition changed.
    const QString figuresText = Lines(Filled(figuresFormat_,
        {locale.toString(figures.Games), time(figures.BestPlayMs), time(figures.MedianPlayMs),
            reaction(figures.MeanReactionMs), reaction(figures.BestReactionMs), rate}));
    CislaLbl->setText(figuresText);
    CislaLbl->setVisible(hasGames);
    // A screen reader hears the figures where the eye reads the plot.
    GrafObr->setAccessibleDescription(figuresText);
    if (lastGame_) {
        // Widened from 32 to 64 bits so that the reaction lambda formats these like the history's
        // figures, with the dash for a missing value.
        const std::optional<std::uint32_t> mean = lastGame_->MeanMs();
        const std::optional<std::uint32_t> best = lastGame_->BestMs();
        MapaObr->setAccessibleDescription(reactionLegend_ + QStringLiteral(": ")
            + reaction(mean ? std::optional<std::int64_t>(*mean) : std::nullopt) + QStringLiteral(", ")
            + reaction(best ? std::optional<std::int64_t>(*best) : std::nullopt));
    }

    // One label serves both problems, and an unwritten game replaces a read error. With neither,
    // the text is empty and the label hides.
    QString problem = readError_.isEmpty() ? QString() : readError_;
    if (!unwritten_.isEmpty())
        problem = Lines(unwrittenText_) + u'\n' + unwritten_;
    NezapsanoLbl->setText(problem);
    NezapsanoLbl->setVisible(!problem.isEmpty());
}

void TStatistikaFm::VymazatBtnClick()
{
    // Without a session the test stops before the question is asked.
    if (!session_ || !AskWarningYesNo(session_->BoxTexts(), clearQuestion_, this))
        return;
    // Shown afresh even when the write fails: the error box says why.
    const auto refill = qScopeGuard([this] { Fill(); });
    // The guard above already stands when this runs, so Fill follows on a normal return and also
    // when an exception leaves, before the guarded click handler catches it.
    session_->ClearHistory();
}
