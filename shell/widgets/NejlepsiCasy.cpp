// Unit NejlepsiCasy ("nejlepší časy": best times), the window TNejlepsiCasyFm.
// The best-times window: its layout, its rows and the clear button.
#include "shell/widgets/NejlepsiCasy.h"

#include "game/PlayTimeFormat.h"
#include "platform/widgets/ErrorBox.h"
#include "platform/widgets/MessageBoxes.h"
#include "shell/GameSession.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int MinimumTableWidth = 480;

// The mark of a record just set, before its density.
constexpr char16_t RecordMark = u'\u2605';

QTableWidgetItem* Cell(const QString& text, bool bold, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    if (bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    return item;
}

// The locale's short date with the year in four digits: a stored 9999-12-31
// must not show as "31.12.99".
QString DateText(const QDate& date, const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(date, format);
}

} // namespace

// The components are named as in the form's definition, each with a suffix
// for its kind: Fm form, M menu, Mn menu command, TB track bar, C colour
// chooser, Ch check box, Btn button, Lbl label, Tab table; N1..N3 separators.
TNejlepsiCasyFm::TNejlepsiCasyFm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NejlepsiCasyFm"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    PrazdnoLbl = new QLabel(this);
    PrazdnoLbl->setObjectName(QStringLiteral("PrazdnoLbl"));
    PrazdnoLbl->setTextFormat(Qt::PlainText);
    PrazdnoLbl->setWordWrap(true);

    NeulozenoLbl = new QLabel(this);
    NeulozenoLbl->setObjectName(QStringLiteral("NeulozenoLbl"));
    NeulozenoLbl->setTextFormat(Qt::PlainText);
    NeulozenoLbl->setWordWrap(true);
    NeulozenoLbl->setStyleSheet(QStringLiteral("font-weight: bold"));

    CasyTab = new QTableWidget(0, ColumnCount, this);
    CasyTab->setObjectName(QStringLiteral("CasyTab"));
    CasyTab->setSelectionBehavior(QAbstractItemView::SelectRows);
    CasyTab->setSelectionMode(QAbstractItemView::SingleSelection);
    CasyTab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CasyTab->verticalHeader()->hide();
    CasyTab->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    CasyTab->setMinimumSize(MinimumTableWidth, 220);

    VymazatBtn = new QPushButton(this);
    VymazatBtn->setObjectName(QStringLiteral("VymazatBtn"));
    VymazatBtn->setAutoDefault(false);
    StatistikaBtn = new QPushButton(this);
    StatistikaBtn->setObjectName(QStringLiteral("StatistikaBtn"));
    StatistikaBtn->setAutoDefault(false);
    ZavritBtn = new QPushButton(this);
    ZavritBtn->setObjectName(QStringLiteral("ZavritBtn"));
    ZavritBtn->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(VymazatBtn);
    buttons->addWidget(StatistikaBtn);
    buttons->addStretch();
    buttons->addWidget(ZavritBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PrazdnoLbl);
    layout->addWidget(NeulozenoLbl);
    layout->addWidget(CasyTab);
    layout->addLayout(buttons);

    connect(ZavritBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(StatistikaBtn, &QPushButton::clicked, this, [this] {
        accept();
        Q_EMIT StatisticsRequested();
    });
    connect(VymazatBtn, &QPushButton::clicked, this, Guarded([this] { VymazatBtnClick(); }));
}

void TNejlepsiCasyFm::SetHeader(int column, const QString& text)
{
    headers_[column] = text;
    CasyTab->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
}

void TNejlepsiCasyFm::ShowTable(const std::optional<PlaySetting>& marked)
{
    marked_ = marked;
    // Another copy of the game may have set or cleared rows since.
    if (session_)
        session_->ReloadBestTimes();
    FillTable();
    exec();
    marked_.reset();
}

void TNejlepsiCasyFm::FillTable()
{
    CasyTab->clearContents();
    CasyTab->clearSpans();
    CasyTab->setRowCount(0);
    int oneKeyHeadingRow = -1;
    int markedRow = -1;
    int currentRow = -1;
    PrazdnoLbl->setVisible(!session_ || session_->BestTimes().IsEmpty());
    // A star must not promise what the disk refused: the error box said why,
    // this line says the time is not kept yet.
    NeulozenoLbl->setVisible(session_ && session_->BestTimesUnsaved());
    if (!session_)
        return;
    const PlaySetting current = session_->Engine().Setting();
    const QLocale locale = session_->ShownLocale();
    const std::vector<BestTime>& rows = session_->BestTimes().Rows();
    // The table lists the pointer's rows first; a line goes before the first one-key row.
    const bool anyOneKey = std::any_of(rows.begin(), rows.end(), [](const BestTime& b) { return b.Setting.OneKey; });
    CasyTab->setRowCount(static_cast<int>(rows.size()) + (anyOneKey ? 1 : 0));
    int row = 0;
    for (const BestTime& best : rows) {
        if (best.Setting.OneKey && oneKeyHeadingRow < 0) {
            oneKeyHeadingRow = row;
            QTableWidgetItem* heading = Cell(oneKeyHeading_, true, Qt::AlignLeft);
            heading->setFlags(Qt::ItemIsEnabled);
            CasyTab->setItem(row, 0, heading);
            CasyTab->setSpan(row, 0, 1, ColumnCount);
            ++row;
        }
        const bool isMarked = marked_ && best.Setting == *marked_;
        const bool isCurrent = best.Setting == current;
        if (isMarked)
            markedRow = row;
        if (isCurrent)
            currentRow = row;
        QString density = QString::number(best.Setting.GridSize);
        if (isMarked)
            density = QString(QChar(RecordMark)) + u' ' + density;
        const Qt::Alignment right = Qt::AlignRight;
        CasyTab->setItem(row, DensityColumn, Cell(density, isCurrent, right));
        CasyTab->setItem(row, SpeedColumn, Cell(QStringLiteral("%1 ms").arg(best.Setting.Speed), isCurrent, right));
        // To the millisecond: records are ranked by it, and two of them
        // within the same second must not look alike.
        CasyTab->setItem(row, TimeColumn, Cell(FormatRecordTime(best.Ms, locale), isCurrent, right));
        CasyTab->setItem(row, HitRateColumn, Cell(QStringLiteral("%1 %").arg(best.HitRate), isCurrent, right));
        CasyTab->setItem(row, DateColumn, Cell(DateText(best.Date, locale), isCurrent, Qt::AlignLeft));
        // Each one-key row says so to one who reads it alone (a tip, a screen reader).
        if (best.Setting.OneKey)
            for (int column = 0; column < ColumnCount; ++column)
                CasyTab->item(row, column)->setToolTip(oneKeyHeading_);
        ++row;
    }
    const int focusRow = markedRow >= 0 ? markedRow : currentRow;
    if (focusRow >= 0) {
        CasyTab->selectRow(focusRow);
        CasyTab->scrollToItem(CasyTab->item(focusRow, 0));
    } else {
        CasyTab->clearSelection();
    }
    VymazatBtn->setEnabled(!session_->BestTimes().IsEmpty());
    FitColumns();
}

void TNejlepsiCasyFm::FitColumns()
{
    // Every column as wide as its header and its texts, and the table as wide
    // as its columns, so a large font cuts no header and hides no column
    // behind a scroll bar. Room for the vertical scroll bar is kept either
    // way; the table never gets narrower than its classic width.
    QHeaderView* header = CasyTab->horizontalHeader();
    header->resizeSections(QHeaderView::ResizeToContents);
    const int scrollBar = CasyTab->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, CasyTab);
    CasyTab->setMinimumWidth(qMax(MinimumTableWidth, header->length() + 2 * CasyTab->frameWidth() + scrollBar));
}

void TNejlepsiCasyFm::VymazatBtnClick()
{
    if (!session_ || !AskWarningYesNo(session_->BoxTexts(), clearQuestion_, this))
        return;
    // The list follows the table even when the write fails: the error box
    // tells so, and the exit tries again.
    const auto refill = qScopeGuard([this] { FillTable(); });
    session_->ClearBestTimes();
}
