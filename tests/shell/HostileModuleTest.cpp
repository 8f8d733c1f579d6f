// Language modules that ask for more than the program can use: each number
// they set is clamped where it is used, and a list past its cap or a file past
// its size is refused with a message naming the file, the language unchanged.
#include "ShellFixture.h"

#include "platform/ResourceSource.h"
#include "platform/widgets/ErrorBox.h"
#include "settings/widgets/Moznosti.h"
#include "shell/widgets/BoardImage.h"
#include "shell/widgets/PanelStatusBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>

#include <functional>

namespace {

// What a bound gave, read from the main window and the options dialog after
// the switch, as text so that one table compares every kind of value.
using Probe = std::function<QString(TZVRKFm&, TMoznostiFm&)>;

struct HostileCase {
    const char* name;
    // Lines of the module's main window and options dialog definitions.
    QByteArray mainWindowLines;
    QByteArray optionsLines;
    // Above 0: the module is instead a sparse file of this many bytes.
    qint64 sparseSize;
    Probe probe;
    const char* expected;
    // The error box expected, "%1" standing for the module's full path; none
    // when empty, and then the switch must succeed.
    const char* error;
};

QString SliderRange(const QSlider* slider)
{
    return QStringLiteral("%1..%2").arg(slider->minimum()).arg(slider->maximum());
}

// The options dialog opened, its speed slider moved fully right, "OK".
QString BeatWithSpeedFullyRight(TZVRKFm& form, TMoznostiFm& options)
{
    options.show();
    options.RychlostTB->setValue(options.RychlostTB->maximum());
    options.OKBtn->click();
    return QString::number(form.Timer->Interval());
}

QString BoardSize(TZVRKFm& form, TMoznostiFm&)
{
    const QSize board(form.Image->minimumWidth(), form.Image->minimumHeight());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && board == screen->virtualSize())
        return QStringLiteral("the desktop's size");
    return QStringLiteral("%1x%2").arg(board.width()).arg(board.height());
}

// Narrow widths, so the list stays inside the module size bound.
QByteArray LongPanelList(int count)
{
    QByteArray widths = "StatusBar.panels=1";
    for (int i = 1; i < count; ++i)
        widths += ",1";
    return widths;
}

std::vector<HostileCase> HostileCases()
{
    return {
        {"a status panel list of 100000 widths", LongPanelList(100000), "", 0,
            [](TZVRKFm& form, TMoznostiFm&) { return form.StatusBar->Panels(); }, "50,60,100",
            "Invalid value of StatusBar.panels in \"%1\": 100000 items, at most 8 are allowed"},
        {"a module past the size bound", "", "", ResourceSource::MaxModuleBytes + 1,
            [](TZVRKFm& form, TMoznostiFm&) { return form.StatusBar->Panels(); }, "50,60,100",
            "Language module \"%1\" is larger than 256 KiB"},
        {"speed slider range at the integer limits", "",
            "RychlostTB.minimum=-2147483648\nRychlostTB.maximum=2147483647", 0,
            [](TZVRKFm&, TMoznostiFm& options) { return SliderRange(options.RychlostTB); }, "0..10", ""},
        {"speed slider maximum at the integer limit, moved fully right", "", "RychlostTB.maximum=2147483647", 0,
            BeatWithSpeedFullyRight, "200", ""},
        {"speed slider maximum 20, moved fully right", "", "RychlostTB.maximum=20", 0, BeatWithSpeedFullyRight, "200",
            ""},
        {"speed slider minimum below zero, moved fully left", "", "RychlostTB.minimum=-20", 0,
            [](TZVRKFm& form, TMoznostiFm& options) {
                options.show();
                options.RychlostTB->setValue(options.RychlostTB->minimum());
                options.OKBtn->click();
                return QString::number(form.Timer->Interval());
            },
            "800", ""},
        {"density slider range at the integer limits", "",
            "HustotaTB.minimum=-2147483648\nHustotaTB.maximum=2147483647", 0,
            [](TZVRKFm&, TMoznostiFm& options) { return SliderRange(options.HustotaTB); }, "2..12", ""},
        {"enormous client size", "clientWidth=2147483647\nclientHeight=2147483647", "", 0, BoardSize,
            "the desktop's size", ""},
        {"position at the integer limits", "left=-2147483648\ntop=2147483647", "", 0,
            [](TZVRKFm& form, TMoznostiFm&) { return QStringLiteral("%1,%2").arg(form.x()).arg(form.y()); },
            "-32767,32767", ""},
        {"position past the integer limits", "left=-99999999999\ntop=99999999999", "", 0,
            [](TZVRKFm& form, TMoznostiFm&) { return QStringLiteral("%1,%2").arg(form.x()).arg(form.y()); },
            "-32767,32767", ""},
        {"enormous status bar height", "StatusBar.fixedHeight=2147483647", "", 0,
            [](TZVRKFm& form, TMoznostiFm&) { return QString::number(form.StatusBar->maximumHeight()); }, "100", ""},
        {"enormous and negative panel widths", "StatusBar.panels=2147483647,-2147483648,60", "", 0,
            [](TZVRKFm& form, TMoznostiFm&) { return form.StatusBar->Panels(); }, "1000,0,60", ""},
        {"clock interval at the integer limit", "CasTimer.interval=2147483647", "", 0,
            [](TZVRKFm& form, TMoznostiFm&) { return QString::number(form.CasTimer->Interval()); }, "60000", ""},
        {"clock interval of zero", "CasTimer.interval=0", "", 0,
            [](TZVRKFm& form, TMoznostiFm&) { return QString::number(form.CasTimer->Interval()); }, "200", ""},
    };
}

class HostileModuleTest : public ShellFixture {
protected:
    // The module of English beside the test program, "<dir>/<test>.ENU".
    QString ModulePath() const { return ProgramDir() + QLatin1String(ProgramFileName) + QStringLiteral(".ENU"); }

    void WriteModule(const HostileCase& c)
    {
        QFile module(ModulePath());
        ASSERT_TRUE(module.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (c.sparseSize > 0) {
            // Holes only: the size is there, the disk is not used.
            ASSERT_TRUE(module.resize(c.sparseSize));
            return;
        }
        module.write("[Strings]\n65314=ZVRKENU.hlp\n[TZVRKFm]\n" + c.mainWindowLines + "\n[TMoznostiFm]\n"
            + c.optionsLines + "\n");
    }

    static int StoredSpeed(const QByteArray& settings)
    {
        static const QRegularExpression speedLine(QStringLiteral("\\nSpeed=(-?\\d+)\\n"));
        const QRegularExpressionMatch match = speedLine.match(QString::fromUtf8(settings));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
};

TEST_F(HostileModuleTest, EveryValueAModuleSetsIsBoundedWhereItIsUsed)
{
    for (const HostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.name);
        // No picture: the first game cannot start, so the switch leaves the
        // window at its definition's size and place rather than fitting it.
        WriteSettingsFile("[Options]\nExternalOnly=1\nLanguage=0\nSpeed=640\n");
        WriteModule(c);
        TZVRKFm& form = CreateWindow();
        ASSERT_EQ(Session().Engine().State(), TGameState::Spustim);
        errors_.clear();
        {
            // The item's handler shows its own error; nothing escapes into Qt.
            EXPECT_NO_THROW(form.AnglickyMn->trigger());
            // The switch builds the options dialog before it reads the forms again.
            TMoznostiFm* options = form.findChild<TMoznostiFm*>();
            ASSERT_TRUE(options);

            const bool refused = *c.error != '\0';
            if (refused) {
                EXPECT_EQ(errors_.join('\n').toStdString(), QString::fromUtf8(c.error).arg(ModulePath()).toStdString());
                EXPECT_TRUE(form.CeskyMn->isChecked());
                EXPECT_FALSE(form.AnglickyMn->isChecked());
            } else {
                EXPECT_TRUE(errors_.isEmpty()) << errors_.join(';').toStdString();
                EXPECT_TRUE(form.AnglickyMn->isChecked());
            }
            EXPECT_EQ(c.probe(form, *options).toStdString(), std::string(c.expected));
        }
        // The beat is one the game can play, and that is what is stored.
        const int beat = form.Timer->Interval();
        EXPECT_GE(beat, 200);
        EXPECT_LE(beat, 60000);
        DestroyWindow();
        EXPECT_EQ(StoredSpeed(ReadFile("ZVRK.ini")), beat);
    }
}

// The forms as the player sees them and the program finds them: every named
// component under each form (Qt's own helpers have no name) with its class
// and captions.
QStringList FormsSnapshot(const QList<QObject*>& forms)
{
    QStringList lines;
    for (QObject* form : forms) {
        QList<QObject*> objects{form};
        objects += form->findChildren<QObject*>();
        for (QObject* object : objects) {
            if (object->objectName().isEmpty())
                continue;
            QString line = QStringLiteral("%1 %2").arg(object->objectName(), object->metaObject()->className());
            for (const char* property : {"text", "title", "windowTitle", "shortcut"}) {
                const QVariant value = object->property(property);
                if (value.isValid())
                    line += QStringLiteral(" %1=%2").arg(property, value.toString());
            }
            lines << line;
        }
    }
    return lines;
}

TEST_F(HostileModuleTest, AModuleCannotRenameAComponentAndCzechComesBackWhole)
{
    const struct {
        const char* name;
        QByteArray mainWindowLines;
        QByteArray optionsLines;
        const char* property;
        const char* component;
    } cases[] = {
        {"a timer renamed", "NovaHraMn.text=New game\nTimer.objectName=Renamed\nKonecMn.text=Exit", "", "objectName",
            "Timer"},
        {"the form renamed", "objectName=Elsewhere", "", "objectName", "ZVRKFm"},
        {"a button of the options renamed", "", "OKBtn.objectName=Renamed", "objectName", "OKBtn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettingsFile("[Options]\nLanguage=0\n");
        WriteModule(HostileCase{c.name, c.mainWindowLines, c.optionsLines, 0, {}, "", ""});
        TZVRKFm& form = CreateWindow();
        // The options command builds the dialogs, as the player first meets them.
        WhileOpen<TMoznostiFm>(*form.MoznostiMn, [](TMoznostiFm&) {});
        const QList<QObject*> forms{&form, form.findChild<TMoznostiFm*>(), form.findChild<TNejlepsiCasyFm*>()};
        ASSERT_FALSE(forms.contains(nullptr));
        const QStringList czech = FormsSnapshot(forms);
        errors_.clear();

        // Refused every time with the same clear message, never "Ancestor not found".
        for (int attempt = 0; attempt < 2; ++attempt) {
            form.AnglickyMn->trigger();
            ASSERT_EQ(errors_.size(), 1);
            EXPECT_EQ(errors_[0].toStdString(),
                QStringLiteral("Property %1 of '%2' identifies the component and cannot be set in \"%3\"")
                    .arg(QLatin1String(c.property), QLatin1String(c.component), ModulePath())
                    .toStdString());
            errors_.clear();
            EXPECT_TRUE(form.CeskyMn->isChecked());
        }
        form.CeskyMn->trigger();
        EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
        EXPECT_EQ(
            FormsSnapshot(forms).join(QLatin1Char('\n')).toStdString(), czech.join(QLatin1Char('\n')).toStdString());
        DestroyWindow();
        EXPECT_TRUE(ReadFile("ZVRK.ini").contains("\nLanguage=0\n")) << "the refused module is not stored";
    }
}

} // namespace
