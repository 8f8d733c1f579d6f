// The statistics window ("statistika"): how fast the player is. The last game
// finished by play in this run as a reaction map over its picture, with the
// picture's credit; the plot of the history for the current density, speed
// and mode; the figures of those games. Modeless: the game is held while it
// is the active window, as while the help is read. Its texts come from the
// form's definition and follow every language switch.
#pragma once

#include "game/GameHistory.h"
#include "game/GameReactions.h"

#include <QDialog>
#include <QImage>

#include <optional>
#include <vector>

class GameSession;
class HistoryPlotView;
class QLabel;
class QPushButton;
class ReactionMapView;

class TStatistikaFm : public QDialog {
    Q_OBJECT
    // Texts from the form's definition; the layout is the program's.
    Q_PROPERTY(QString noGameText READ NoGameText WRITE SetNoGameText)
    Q_PROPERTY(QString densityChangedText READ DensityChangedText WRITE SetDensityChangedText)
    Q_PROPERTY(QString creditFormat READ CreditFormat WRITE SetCreditFormat)
    Q_PROPERTY(QString settingFormat READ SettingFormat WRITE SetSettingFormat)
    Q_PROPERTY(QString figuresFormat READ FiguresFormat WRITE SetFiguresFormat)
    Q_PROPERTY(QString playTimeLegend READ PlayTimeLegend WRITE SetPlayTimeLegend)
    Q_PROPERTY(QString reactionLegend READ ReactionLegend WRITE SetReactionLegend)
    Q_PROPERTY(QString bestLegend READ BestLegend WRITE SetBestLegend)
    Q_PROPERTY(QString neverHitLabel READ NeverHitLabel WRITE SetNeverHitLabel)
    Q_PROPERTY(QString mapName READ MapName WRITE SetMapName)
    Q_PROPERTY(QString plotName READ PlotName WRITE SetPlotName)
    Q_PROPERTY(QString unwrittenText READ UnwrittenText WRITE SetUnwrittenText)
    Q_PROPERTY(QString clearQuestion READ ClearQuestion WRITE SetClearQuestion)

public:
    explicit TStatistikaFm(QWidget* parent = nullptr);

    // Where the figures come from; without a session the window is empty.
    void SetSession(GameSession* session) { session_ = session; }
    // Reads the history again and shows everything anew.
    void Fill();
    // Asks the clear question; a Yes empties the history.
    void VymazatBtnClick();

    // Components, named as in the form's definition.
    QLabel* MapaLbl = nullptr; // the map's heading
    ReactionMapView* MapaObr = nullptr;
    QLabel* BezMapyLbl = nullptr; // in the map's place when there is none
    QLabel* AutorLbl = nullptr; // the picture's credit
    QLabel* GrafLbl = nullptr; // the plot's heading: density, speed
    HistoryPlotView* GrafObr = nullptr;
    QLabel* PrazdnoLbl = nullptr; // in the plot's place when there are no games
    QLabel* CislaLbl = nullptr; // the figures
    QLabel* VysvetleniLbl = nullptr; // what a reaction time includes
    QLabel* NezapsanoLbl = nullptr; // games not written to the history
    QPushButton* VymazatBtn = nullptr;
    QPushButton* ZavritBtn = nullptr;

    QString NoGameText() const { return noGameText_; }
    QString DensityChangedText() const { return densityChangedText_; }
    QString CreditFormat() const { return creditFormat_; }
    QString SettingFormat() const { return settingFormat_; }
    QString FiguresFormat() const { return figuresFormat_; }
    QString PlayTimeLegend() const { return playTimeLegend_; }
    QString ReactionLegend() const { return reactionLegend_; }
    QString BestLegend() const { return bestLegend_; }
    QString NeverHitLabel() const { return neverHitLabel_; }
    QString MapName() const { return mapName_; }
    QString PlotName() const { return plotName_; }
    QString UnwrittenText() const { return unwrittenText_; }
    QString ClearQuestion() const { return clearQuestion_; }
    void SetNoGameText(const QString& text) { Set(noGameText_, text); }
    void SetDensityChangedText(const QString& text) { Set(densityChangedText_, text); }
    void SetCreditFormat(const QString& text) { Set(creditFormat_, text); }
    void SetSettingFormat(const QString& text) { Set(settingFormat_, text); }
    void SetFiguresFormat(const QString& text) { Set(figuresFormat_, text); }
    void SetPlayTimeLegend(const QString& text) { Set(playTimeLegend_, text); }
    void SetReactionLegend(const QString& text) { Set(reactionLegend_, text); }
    void SetBestLegend(const QString& text) { Set(bestLegend_, text); }
    void SetNeverHitLabel(const QString& text) { Set(neverHitLabel_, text); }
    void SetMapName(const QString& text) { Set(mapName_, text); }
    void SetPlotName(const QString& text) { Set(plotName_, text); }
    void SetUnwrittenText(const QString& text) { Set(unwrittenText_, text); }
    void SetClearQuestion(const QString& text) { Set(clearQuestion_, text); }

private:
    void Set(QString& field, const QString& text);
    // Every text from what Fill read, in the current language.
    void ShowTexts();

    GameSession* session_ = nullptr;
    std::optional<GameReactions> lastGame_;
    QImage lastPicture_;
    QString lastPictureName_;
    // What Fill read: the games of the current setting, oldest first.
    std::vector<HistoryGame> games_;
    PlaySetting setting_;
    QString readError_;
    QString unwritten_;
    QString noGameText_;
    QString densityChangedText_;
    QString creditFormat_;
    QString settingFormat_;
    QString figuresFormat_;
    QString playTimeLegend_;
    QString reactionLegend_;
    QString bestLegend_;
    QString neverHitLabel_;
    QString mapName_;
    QString plotName_;
    QString unwrittenText_;
    QString clearQuestion_;
};
