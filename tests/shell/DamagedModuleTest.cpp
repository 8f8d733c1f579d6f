// Damaged language modules, stored for start-up or chosen from the menu: both
// take one path. What a module lacks keeps what it has, a module that cannot
// be used is reported (or, when missing, changes nothing), and the start-up
// goes on whatever the module holds: the picture folder listed, the generator
// seeded, the first game running, and no caption, header, button or question
// left blank in any window.
#include "LanguageSourceFiles.h"
#include "ShellFixture.h"

#include "platform/widgets/ErrorBox.h"
#include "settings/widgets/Moznosti.h"
#include "shell/widgets/NejlepsiCasy.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace {

enum class Outcome {
    Applied, // the module's language is in use and checked
    Missing, // nothing changes, nothing is reported
    Reported, // an error box names the fault
};

struct DamagedCase {
    const char* name;
    int language; // the item stored for start-up, or chosen from the menu
    const char* extension; // the module file's extension; none when empty
    // The module's bytes, from the shipped modules of the source tree.
    std::function<QByteArray()> bytes;
    Outcome outcome;
    // The error box's message, "%1" standing for the module's full path.
    const char* message;
    // Captions that the module gives the main window's new-game item.
    const char* newGameCaption;
};

QByteArray Shipped(const char* extension)
{
    return ReadSourceFile(QStringLiteral("lang/mirvala.") + QLatin1String(extension));
}

// The module up to (not including) the first occurrence of `at`, plus
// `extraBytes` of it: a file cut short in the middle of that text.
QByteArray CutAt(const QByteArray& module, const QByteArray& at, int extraBytes)
{
    const qsizetype where = module.indexOf(at);
    EXPECT_GE(where, 0) << at.toStdString();
    return module.left(where + extraBytes);
}

std::vector<DamagedCase> DamagedCases()
{
    return {
        {"missing", 1, "", [] { return QByteArray(); }, Outcome::Missing, "", "&Nová hra"},
        {"under its two-letter name", 1, "EN", [] { return Shipped("ENU"); }, Outcome::Applied, "", "&New game"},
        {"empty", 1, "ENU", [] { return QByteArray(); }, Outcome::Applied, "", "&Nová hra"},
        // Inside the main window's definition: the dialogs and the string
        // table are gone.
        {"cut short inside a caption", 1, "ENU", [] { return CutAt(Shipped("ENU"), "KonecMn.text=E&xit", 15); },
            Outcome::Applied, "", "&New game"},
        {"cut short right after an equals sign", 1, "ENU", [] { return CutAt(Shipped("ENU"), "OKBtn.text=", 11); },
            Outcome::Applied, "", "&New game"},
        // "Ü" is two bytes in UTF-8; the cut keeps the first.
        {"cut inside a character", 2, "DEU", [] { return CutAt(Shipped("DEU"), "OAplikaciMn.text=\xC3\x9C", 18); },
            Outcome::Applied, "", "&Neues Spiel"},
        {"over the size bound", 1, "ENU",
            [] { return Shipped("ENU") + "\n;" + QByteArray(qsizetype{256} * 1024, 'x') + "\n"; }, Outcome::Reported,
            "Language module \"%1\" is larger than 256 KiB", "&Nová hra"},
        {"not fitting the forms", 1, "ENU",
            [] {
                QByteArray module = Shipped("ENU");
                return module.replace("KonecMn.text=", "ZmizelyMn.text=Gone\nKonecMn.text=");
            },
            Outcome::Reported, "Ancestor for 'ZmizelyMn' not found", "&New game"},
    };
}

class DamagedModuleTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // One picture in the folder among the embedded ones: listing it shows.
        AddPicture("board.jpg", 200, 150);
    }

    QString ModulePath(const char* extension) const
    {
        return ProgramDir() + QLatin1String(ProgramFileName) + QLatin1Char('.') + QLatin1String(extension);
    }

    void WriteModule(const DamagedCase& c)
    {
        for (const char* extension : {"ENU", "EN", "DEU", "DE"})
            QFile::remove(ModulePath(extension));
        if (*c.extension != '\0')
            AddFile(QFileInfo(ModulePath(c.extension)).fileName(), c.bytes());
    }

    // Every text a player can meet, by name, that is blank.
    QStringList BlankCaptions()
    {
        QStringList blank;
        const auto check = [&](const QString& name, const QString& text) {
            if (text.trimmed().isEmpty())
                blank << name;
        };
        TZVRKFm& form = *forms_.Main;
        for (QMenu* menu : {form.HraM, form.JazykM, form.NapovedaM, form.OnLineM}) {
            check(menu->objectName(), menu->title());
            for (QAction* item : menu->actions())
                if (!item->isSeparator())
                    check(item->objectName(), item->text());
        }
        // The dialogs as their commands show them.
        WhileOpen<TMoznostiFm>(*form.MoznostiMn, [&](TMoznostiFm& options) {
            check("options title", options.windowTitle());
            for (QPushButton* button : {options.OKBtn, options.StornoBtn})
                check(button->objectName(), button->text());
            check("GroupBox1", options.GroupBox1->title());
            for (QLabel* label : {options.Label1, options.Label2, options.Label3, options.Label4})
                check(label->objectName(), label->text());
            check("ZvukyCh", options.ZvukyCh->text());
        });
        WhileOpen<TNejlepsiCasyFm>(*form.NejlepsiCasyMn, [&](TNejlepsiCasyFm& best) {
            check("best times title", best.windowTitle());
            const QString headers[] = {
                best.DensityHeader(), best.SpeedHeader(), best.TimeHeader(), best.HitRateHeader(), best.DateHeader()};
            for (const QString& header : headers)
                check("best times header", header);
            check("PrazdnoLbl", best.PrazdnoLbl->text());
            check("VymazatBtn", best.VymazatBtn->text());
            check("ZavritBtn", best.ZavritBtn->text());
            check("clear question", best.ClearQuestion());
        });
        // The boxes' captions and buttons, and the game's own messages.
        for (const int id : {65391, 65389, 65363, 65361, 65362, 65339, 65340, 65341, 65342, 65343, 65314})
            check(QStringLiteral("text %1").arg(id), Session().BoxTexts().Text(id));
        return blank;
    }

    // The picture script the developer key F9 writes into the working folder:
    // the picture folder as listed at the start.
    QByteArray PictureScript()
    {
        const QString previousDir = QDir::currentPath();
        if (!QDir::setCurrent(dir_.path()))
            return "the folder cannot be made the working folder";
        forms_.Main->FormShortCut(Qt::Key_F9, Qt::NoModifier);
        QDir::setCurrent(previousDir);
        QByteArray script = ReadFile("ZVRK.RC");
        QFile::remove(dir_.filePath("ZVRK.RC"));
        return script;
    }

    // Four new games' pictures, as their titles name them: the generator's sequence.
    QStringList PictureOrder()
    {
        QStringList order;
        for (int game = 0; game < 4; ++game) {
            forms_.Main->NovaHraMn->trigger();
            order << forms_.Main->windowTitle();
        }
        return order;
    }

    int StoredLanguage()
    {
        const QByteArray settings = ReadFile("ZVRK.ini");
        const qsizetype at = settings.indexOf("\nLanguage=");
        return at < 0 ? -99 : settings.mid(at + 10).split('\n').first().toInt();
    }

    void ExpectAGameRuns()
    {
        TZVRKFm& form = *forms_.Main;
        EXPECT_EQ(Session().Engine().State(), TGameState::Hra);
        EXPECT_TRUE(form.Timer->Enabled());
        EXPECT_TRUE(form.CasTimer->Enabled());
        EXPECT_EQ(form.Timer->Interval(), 640) << "the stored speed, whatever the module says";
    }

    QString ExpectedMessage(const DamagedCase& c) const
    {
        return c.outcome == Outcome::Reported ? QString::fromUtf8(c.message).arg(ModulePath(c.extension)) : QString();
    }
};

TEST_F(DamagedModuleTest, StoredForStartUpTheGameStartsWithEveryCaptionInPlace)
{
    for (const DamagedCase& c : DamagedCases()) {
        SCOPED_TRACE(c.name);
        WriteModule(c);
        const QString settings = QStringLiteral("[Options]\nSpeed=640\nLanguage=%1\n").arg(c.language);
        QStringList orders[2];
        for (QStringList& order : orders) {
            WriteSettingsFile(settings);
            errors_.clear();
            // The first game is laid before the box shows; its clock waits:
            // the timers are off and the title carries the pause suffix.
            QList<bool> pausedAtBox;
            SetErrorBoxPresenter([&](const QString& message) {
                errors_ << message;
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* main = qobject_cast<TZVRKFm*>(window))
                        pausedAtBox << (!main->Timer->Enabled() && !main->CasTimer->Enabled()
                            && main->windowTitle().startsWith(QStringLiteral("Mirvala - "))
                            && main->windowTitle().endsWith(QLatin1Char(')')));
            });
            TZVRKFm& form = CreateWindow();

            EXPECT_EQ(errors_.join('\n').toStdString(), ExpectedMessage(c).toStdString());
            EXPECT_EQ(pausedAtBox, QList<bool>(errors_.size(), true));
            ExpectAGameRuns();
            EXPECT_EQ(PictureScript(), "ZVRK0000 JPEG \"" + (ProgramDir() + "JPEG/board.jpg").toUtf8() + "\"\r\n");
            const int checked = c.outcome == Outcome::Applied ? c.language : -1;
            EXPECT_EQ(CheckedLanguage(form), checked);
            EXPECT_EQ(form.NovaHraMn->text().toStdString(), c.newGameCaption);
            EXPECT_EQ(BlankCaptions().join(", ").toStdString(), "");

            order = PictureOrder();
            DestroyWindow();
            EXPECT_EQ(StoredLanguage(), checked);
        }
        // The generator was seeded from the clock at each start.
        EXPECT_NE(orders[0], orders[1]) << orders[0].join(' ').toStdString();
    }
}

TEST_F(DamagedModuleTest, ChosenFromTheMenuTheSameModuleEndsTheSameWay)
{
    for (const DamagedCase& c : DamagedCases()) {
        SCOPED_TRACE(c.name);
        WriteModule(c);
        WriteSettingsFile("[Options]\nSpeed=640\nLanguage=0\n");
        TZVRKFm& form = CreateWindow();
        ASSERT_EQ(CheckedLanguage(form), 0);
        errors_.clear();

        form.JazykM->actions().at(c.language)->trigger();

        EXPECT_EQ(errors_.join('\n').toStdString(), ExpectedMessage(c).toStdString());
        ExpectAGameRuns();
        const int checked = c.outcome == Outcome::Applied ? c.language : 0;
        EXPECT_EQ(CheckedLanguage(form), checked);
        EXPECT_EQ(form.NovaHraMn->text().toStdString(), c.newGameCaption);
        EXPECT_EQ(BlankCaptions().join(", ").toStdString(), "");
        DestroyWindow();
        EXPECT_EQ(StoredLanguage(), checked);
    }
}

} // namespace
