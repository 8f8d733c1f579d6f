// Writing the picture and sound resource scripts.
#include "media/ResourceScriptExport.h"

#include "media/ListFiles.h"
#include "media/ResourceScriptText.h"
#include "platform/AtomicFileWriter.h"
#include "platform/PlatformError.h"

namespace {

// "<prefix><i in at least four digits>": five digits from 10000 on.
QString NumberedName(const char* prefix, int index)
{
    return QLatin1String(prefix) + QStringLiteral("%1").arg(index, 4, 10, QLatin1Char('0'));
}

// Replaces the file as a whole: a failed write leaves the previous script,
// and a read-only script or a folder of its name is left alone.
void WriteScript(const QString& outputFolder, const QString& fileName, const QStringList& lines)
{
    const QString path = QDir(outputFolder).absoluteFilePath(fileName);
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + "\r\n";

    AtomicFileWriter file(path);
    if (!file.Open())
        throw PlatformError(QStringLiteral("Cannot create file \"%1\". %2").arg(file.FullPath(), file.ErrorString()));
    file.Commit(text);
}

} // namespace

void ExportPictureScript(const QString& pictureDir, const QStringList& externalPictures, const QString& outputFolder)
{
    QStringList lines;
    for (int i = 0; i < externalPictures.size(); ++i) {
        lines.append(NumberedName("ZVRK", i) + QStringLiteral(" JPEG ")
            + QuotedScriptString(ScriptPath(pictureDir + externalPictures.at(i))));
    }
    WriteScript(outputFolder, QStringLiteral("ZVRK.RC"), lines);
}

void ExportSoundScript(const QString& programDir, const QString& soundDir, const QString& outputFolder)
{
    const QStringList sounds = ListFiles(soundDir, {QStringLiteral(".wav")});
    QStringList lines{QStringLiteral("#define WAVE WAVEFILE")};
    for (const char* cue : {"Odkryt", "Zakryt", "Hotovo"}) {
        lines.append(QLatin1String(cue) + QStringLiteral(" WAVE ")
            + QuotedScriptString(ScriptPath(programDir) + QLatin1String(cue) + QStringLiteral(".wav")));
    }
    for (int i = 0; i < sounds.size(); ++i) {
        lines.append(NumberedName("WAV", i) + QStringLiteral(" WAVE ")
            + QuotedScriptString(ScriptPath(soundDir + sounds.at(i))));
    }
    WriteScript(outputFolder, QStringLiteral("Zvuky.RC"), lines);
}
