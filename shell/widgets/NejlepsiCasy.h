// Unit NejlepsiCasy ("nejlepší časy", Czech for best times): the best-times
// window TNejlepsiCasyFm.
// The best-times window: for each density and speed played to the end, the
// best time, its hit rate and date, the games played with one key apart below
// a line of their own; a button empties the table after a question.
// While the table is empty a line above it says how a time gets there.
#pragma once

#include "game/BestTimes.h"

#include <QDialog>

#include <optional>

class GameSession;
class QLabel;
class QPushButton;
class QTableWidget;

class TNejlepsiCasyFm : public QDialog {
    Q_OBJECT
    // Captions from the form's definition; the rest of the form is laid in code.
    Q_PROPERTY(QString densityHeader READ DensityHeader WRITE SetDensityHeader)
    Q_PROPERTY(QString speedHeader READ SpeedHeader WRITE SetSpeedHeader)
    Q_PROPERTY(QString timeHeader READ TimeHeader WRITE SetTimeHeader)
    Q_PROPERTY(QString hitRateHeader READ HitRateHeader WRITE SetHitRateHeader)
    Q_PROPERTY(QString dateHeader READ DateHeader WRITE SetDateHeader)
    Q_PROPERTY(QString clearQuestion READ ClearQuestion WRITE SetClearQuestion)
    Q_PROPERTY(QString oneKeyHeading READ OneKeyHeading WRITE SetOneKeyHeading)

public:
    explicit TNejlepsiCasyFm(QWidget* parent = nullptr);

    // The table shown and cleared; without a session the window lists nothing.
    void SetSession(GameSession* session) { session_ = session; }

    // Fills the list and shows the window modally; the row of `marked`, a
    // record just set, is marked and selected.
    void ShowTable(const std::optional<PlaySetting>& marked);
    // Rebuilds the list from the session's table.
    void FillTable();
    // Asks the clear question; a Yes empties and writes the table.
    void VymazatBtnClick();

    enum Column { DensityColumn, SpeedColumn, TimeColumn, HitRateColumn, DateColumn, ColumnCount };

    // Shown only while the table is empty; its text comes from the form's definition.
    QLabel* PrazdnoLbl = nullptr;
    // Shown while a record or a clear has not reached the settings file.
    QLabel* NeulozenoLbl = nullptr;
    QTableWidget* CasyTab = nullptr;
    QPushButton* VymazatBtn = nullptr;
    // Closes this window and asks for the statistics window.
    QPushButton* StatistikaBtn = nullptr;
    QPushButton* ZavritBtn = nullptr;

    QString DensityHeader() const { return headers_[DensityColumn]; }
    QString SpeedHeader() const { return headers_[SpeedColumn]; }
    QString TimeHeader() const { return headers_[TimeColumn]; }
    QString HitRateHeader() const { return headers_[HitRateColumn]; }
    QString DateHeader() const { return headers_[DateColumn]; }
    QString ClearQuestion() const { return clearQuestion_; }
    // The line over the rows of one-key games, which follow those of the pointer.
    QString OneKeyHeading() const { return oneKeyHeading_; }
    void SetOneKeyHeading(const QString& text) { oneKeyHeading_ = text; }
    void SetDensityHeader(const QString& text) { SetHeader(DensityColumn, text); }
    void SetSpeedHeader(const QString& text) { SetHeader(SpeedColumn, text); }
    void SetTimeHeader(const QString& text) { SetHeader(TimeColumn, text); }
    void SetHitRateHeader(const QString& text) { SetHeader(HitRateColumn, text); }
    void SetDateHeader(const QString& text) { SetHeader(DateColumn, text); }
    void SetClearQuestion(const QString& text) { clearQuestion_ = text; }

private:
    void SetHeader(int column, const QString& text);
    void FitColumns();

Q_SIGNALS:
    // The statistics button was pressed; this window has closed.
    void StatisticsRequested();

private:
    GameSession* session_ = nullptr;
    QString headers_[ColumnCount];
    QString clearQuestion_;
    QString oneKeyHeading_;
    std::optional<PlaySetting> marked_;
};
