// The colour dialog forgets custom colours between uses and leaves no file of
// Qt's own in the user's configuration folder, checked on a real process that
// uses the real dialog and then exits.
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

// The value of "<label> <value>" in the probe's output.
QString Line(const QString& output, const QString& label)
{
    const QString start = label + QLatin1Char(' ');
    for (const QString& line : output.split(QLatin1Char('\n')))
        if (line.startsWith(start))
            return line.mid(start.size()).trimmed();
    return QString();
}

TEST(ColorDialogMemory, ASecondUseShowsBlankCustomColoursAndNothingIsWrittenAtExit)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString config = home.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(config));

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(COLOR_DIALOG_PROBE), {});
    ASSERT_TRUE(probe.waitForFinished(120000)) << probe.errorString().toStdString();
    ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(probe.exitCode(), 0);
    const QString output = QString::fromLocal8Bit(probe.readAllStandardOutput());
    SCOPED_TRACE(output.toStdString());

    // The first use really added a custom colour: the dialog's red.
    ASSERT_EQ(Line(output, QStringLiteral("added")), QStringLiteral("1"));
    ASSERT_TRUE(Line(output, QStringLiteral("after first")).contains(QStringLiteral("#ff0000")));

    // The second use starts from blank (white) custom colours.
    const QStringList second = Line(output, QStringLiteral("second shows")).split(QLatin1Char(' '));
    ASSERT_EQ(second.size(), 16);
    for (const QString& color : second)
        EXPECT_EQ(color.toStdString(), "#ffffff");

    // Nothing was written in the user's configuration or home folder.
    EXPECT_EQ(FilesBelow(home.path()).join(QLatin1Char(' ')).toStdString(), "");
}

} // namespace
