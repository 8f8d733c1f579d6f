// The program's help: a window that shows the current help file's HTML.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QTextBrowser>
class QUrl;

// A QObject, so the window that owns it keeps it among its children.
class HelpEngine : public QObject {
    Q_OBJECT
public:
    explicit HelpEngine(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
    ~HelpEngine() override;
    HelpEngine(const HelpEngine&) = delete;
    HelpEngine& operator=(const HelpEngine&) = delete;

    // The window the help belongs to: the help window is its own window
    // above it (a compositor that tiles windows lets it float beside the
    // game), closed with it. Without an owner it stands alone.
    void SetOwner(QWidget* owner) { owner_ = owner; }

    // Empty means no help file: the help command then does nothing. A
    // Windows-style "Help\name" is taken as the folder Help.
    void SetHelpFile(const QString& path);

    // Shows the help file's contents in the help window (raised when already
    // open). False, and nothing shown, when no file is set or it cannot be read.
    bool ShowContents();

    // The help window while it exists: reading it counts as being away from
    // the game.
    QTextBrowser* Window() const { return window_; }

private:
    void FollowLink(const QUrl& link);
    // The resolved path of `path` when it is a regular file inside the help
    // file's folder, links followed on both sides; otherwise empty.
    QString PageInsideHelp(const QString& path) const;

    // A size for the window that shows the whole page without a scroll bar
    // where the screen has room for it.
    void FitToText();

    QString helpFile_;
    QPointer<QWidget> owner_;
    QPointer<QTextBrowser> window_;
};
