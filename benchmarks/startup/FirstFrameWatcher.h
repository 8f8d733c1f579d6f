// Ends a start-up probe once its main window has drawn its first frame.
#pragma once

#include <QObject>

class QMainWindow;

// Watches the window's central widget for its first paint. Qt's widget
// repaint paints every dirty widget and then flushes the backing store to the
// window system in one go, so an event posted at that first paint (with high
// priority, ahead of anything else queued there) is handled once the frame
// has been handed to the display: there the watcher takes the first-frame
// time; once whatever else was queued at that paint has run, it prints the
// stamps (label first) and ends the event loop.
class FirstFrameWatcher : public QObject {
    Q_OBJECT
public:
    FirstFrameWatcher(QMainWindow& window, const char* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FrameDrawn();

    const char* label_;
    bool painted_ = false;
};
