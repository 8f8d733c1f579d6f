// Test helper: finds the message box or dialog that a call is about to show
// modally, records what it shows and answers it, so the code that opens it
// runs unchanged offscreen.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <utility>

struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Polls with `poll` until a visible Dialog is the active modal widget, then
// stops and lets answer close it. The timer bounds the wait: a local one
// stops waiting at the end of its scope, as when no such dialog came.
template <typename Dialog> void AnswerWhenModal(QTimer& poll, std::function<void(Dialog&)> answer)
{
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&poll, answer = std::move(answer)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        answer(*dialog);
    });
    poll.start();
}

// Polls until a QMessageBox is the active modal widget, records it, then lets
// answer close it (e.g. click a button or send Escape).
inline void AnswerNextBox(SeenBox& seen, std::function<void(QMessageBox&)> answer)
{
    auto* poll = new QTimer;
    AnswerWhenModal<QMessageBox>(*poll, [poll, &seen, answer = std::move(answer)](QMessageBox& box) {
        poll->deleteLater();
        seen.shown = true;
        seen.title = box.windowTitle();
        seen.text = box.text();
        seen.icon = box.icon();
        for (QAbstractButton* button : box.buttons())
            seen.buttons << button->text();
        if (box.defaultButton())
            seen.defaultButton = box.defaultButton()->text();
        if (box.escapeButton())
            seen.escapeButton = box.escapeButton()->text();
        answer(box);
    });
}

// Clicks the button whose text is text.
inline std::function<void(QMessageBox&)> Click(const QString& text)
{
    return [text](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == text) {
                button->click();
                return;
            }
        box.done(-1);
    };
}

// Runs `open`, which shows a dialog of type Dialog modally, and `answer` with
// it as soon as it is the visible active modal widget, from inside the modal
// loop; the answer must close it. For a dialog that `open` may be the first
// to build. True when the answer ran before `open` returned.
template <typename Dialog> bool OpenAndAnswer(const std::function<void()>& open, std::function<void(Dialog&)> answer)
{
    bool answered = false;
    QTimer poll;
    AnswerWhenModal<Dialog>(poll, [&answered, answer = std::move(answer)](Dialog& dialog) {
        answered = true;
        answer(dialog);
    });
    open();
    return answered;
}
