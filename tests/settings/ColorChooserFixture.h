// Test helpers for the colour chooser: choosing an item as the user does, and
// a colour dialog that answers without showing anything.
#pragma once

#include "settings/widgets/Drobnosti.h"

#include <QAbstractItemView>
#include <QTest>

#include <optional>

// Opens the list and clicks the row, as the user picks an item.
inline void UserPicks(TVyberBarvy& chooser, int index)
{
    chooser.showPopup();
    QAbstractItemView* view = chooser.view();
    const QRect row = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
}

// Replaces the chooser's colour dialog by one that answers at once and
// counts how often it ran and from which colour.
struct ScriptedColorDialog {
    std::optional<WinColor> answer;
    int runs = 0;
    WinColor initial = 0xDEADBEEF;

    void Install(TVyberBarvy& chooser)
    {
        chooser.RunColorDialog = [this](TVyberBarvy&, WinColor start) {
            ++runs;
            initial = start;
            return answer;
        };
    }
};
