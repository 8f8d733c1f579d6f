// Test helpers for the colour chooser: choosing an item as the user does, and
// a player who answers the chooser's colour dialog as soon as it shows.
#pragma once

#include "platform/WinColor.h"
#include "settings/widgets/Drobnosti.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

// Opens the list and clicks the row, as the user picks an item.
inline void UserPicks(TVyberBarvy& chooser, int index)
{
    chooser.showPopup();
    QAbstractItemView* view = chooser.view();
    const QRect row = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
}

// Answers the real colour dialog of one chooser whenever it shows: picks
// `answer` and presses OK, or cancels when there is none; counts how often it
// showed and from which colour.
struct ScriptedColorDialog {
    std::optional<WinColor> answer;
    int runs = 0;
    WinColor initial = 0xDEADBEEF;

    void Install(TVyberBarvy& chooser)
    {
        watch_ = std::make_unique<QTimer>();
        watch_->setInterval(5);
        QObject::connect(watch_.get(), &QTimer::timeout, watch_.get(), [this, &chooser] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->parentWidget() != &chooser || !dialog->isVisible()
                || dialog->property("answered").toBool())
                return;
            dialog->setProperty("answered", true); // once, even while it closes
            ++runs;
            initial = QColorToWinColor(dialog->currentColor());
            if (answer) {
                dialog->setCurrentColor(WinColorToQColor(*answer));
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        watch_->start();
    }

private:
    std::unique_ptr<QTimer> watch_;
};
