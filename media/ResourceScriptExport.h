// Developer export of resource scripts: the picture folder's catalogue as
// "ZVRK.RC" and the sound folder as "Zvuky.RC", for a later resource build.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// Writes "ZVRK.RC" into `outputFolder`: for each of `externalPictures`, in
// order, the line `ZVRK<i> JPEG "<path>"` with i from 0 in at least four
// digits and the full path of `pictureDir` + name (empty when the file no
// longer exists). An empty list gives an empty file. Lines end in CR LF;
// UTF-8. Raises PlatformError "Cannot create file "<full path>". <reason>"
// when the script may not be replaced (its owner-write bit is off, a folder
// stands in its place) or cannot be created, and "Unable to write to <full
// path>" when writing it fails (a full disk); either way nothing changed.
void ExportPictureScript(
    const QString& pictureDir, const QStringList& externalPictures, const QString& outputFolder = QDir::currentPath());

// Writes "Zvuky.RC" into `outputFolder`: "#define WAVE WAVEFILE", the lines
// of the three cues Odkryt, Zakryt and Hotovo pointing at "<programDir>Odkryt.wav"
// and so on (whether or not those files exist), then `WAV<i> WAVE "<path>"`
// for each ".wav" entry of `soundDir` as the folder lists it now. Fails as
// ExportPictureScript does.
void ExportSoundScript(
    const QString& programDir, const QString& soundDir, const QString& outputFolder = QDir::currentPath());
