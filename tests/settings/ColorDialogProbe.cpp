// A small program that uses the colour chooser's real colour dialog twice, as
// a player would, and prints what the second use shows; the test runs it in
// a throw-away home folder to see what it leaves behind at exit.
#include "settings/widgets/Drobnosti.h"

#include <QApplication>
#include <QColorDialog>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

// Waits for the modal colour dialog, lets act() work on it and accepts it.
template <typename Action> void WhenDialogShows(Action act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            WhenDialogShows(act);
            return;
        }
        act(*dialog);
        dialog->accept();
    });
}

// Opens the colour dialog as the player does: "Jiná..." chosen in the list
// of a chooser that shows `start`.
void ChooseOther(TVyberBarvy& chooser, WinColor start)
{
    chooser.SetBarva(start);
    const int other = chooser.findText(QStringLiteral("Jiná..."));
    chooser.setCurrentIndex(other);
    Q_EMIT chooser.activated(other);
}

QString CustomColors()
{
    QStringList names;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        names << QColorDialog::customColor(i).name();
    return names.join(QLatin1Char(' '));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TVyberBarvy chooser;

    // First use: the player adds the dialog's colour to the custom colours
    // with the dialog's own button.
    bool added = false;
    WhenDialogShows([&added](QColorDialog& dialog) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Add to Custom Colors")) {
                button->click();
                added = true;
            }
    });
    ChooseOther(chooser, 0x0000FF);
    std::printf("added %d\n", added ? 1 : 0);
    std::printf("after first %s\n", qPrintable(CustomColors()));

    QString seen;
    WhenDialogShows([&seen](QColorDialog&) { seen = CustomColors(); });
    ChooseOther(chooser, 0x00FF00);
    std::printf("second shows %s\n", qPrintable(seen));
    return 0;
}
