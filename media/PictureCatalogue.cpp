// Random choice of the picture of each new game.
#include "media/PictureCatalogue.h"

#include "media/FileNameBytes.h"
#include "media/ListFiles.h"
#include "platform/PlatformError.h"

#include <QDir>

namespace {

PictureLoader& DefaultLoader()
{
    static JpegPictureLoader loader; // stateless
    return loader;
}

// The resource name of embedded picture `index`: "ZVRK0000" .. "ZVRK0059".
QString EmbeddedName(int index)
{
    return QStringLiteral("ZVRK%1").arg(index, 4, 10, QLatin1Char('0'));
}

} // namespace

PictureCatalogue::PictureCatalogue(RandomSource& random)
    : PictureCatalogue(random, DefaultLoader())
{
}

PictureCatalogue::PictureCatalogue(RandomSource& random, PictureLoader& loader)
    : random_(random)
    , loader_(loader)
{
}

void PictureCatalogue::ListExternalPictures()
{
    ExternalPictures = ListFiles(PictureDir, {QStringLiteral(".jpg"), QStringLiteral(".jpeg")}, listFailure_);
}

QString PictureCatalogue::PictureName() const
{
    return ShownFileName(pictureName_);
}

QByteArray PictureCatalogue::PictureNameBytes() const
{
    return FileNameToBytes(pictureName_);
}

void PictureCatalogue::ChoosePicture()
{
    if (!ExternalOnly) {
        // Every one of the n + 60 candidates gets the chance 1 / (n + 60):
        // the real number is drawn first, the index after it.
        const qsizetype n = ExternalPictures.size();
        const double ratio = double(n) / double(n + kEmbeddedCount);
        if (ratio <= random_.Real()) {
            ChooseEmbedded();
            return;
        }
    }
    ChooseExternal();
}

void PictureCatalogue::ChooseEmbedded()
{
    const QString name = EmbeddedName(random_.Below(kEmbeddedCount));
    // Decoded aside and moved in, so a failure leaves the old picture and
    // the name with it: the title names the picture on the board.
    picture_ = loader_.LoadEmbedded(name);
    pictureName_ = name;
}

void PictureCatalogue::ChooseExternal()
{
    if (ExternalPictures.isEmpty()) {
        // Only possible with ExternalOnly: nothing to draw from, and the
        // caller must stop laying the game as for an undecodable file. A
        // folder that is there but could not be read is told as such.
        const QString folder = QDir::toNativeSeparators(PictureDir);
        if (listFailure_.IsKnown())
            throw PlatformError(QStringLiteral("The folder \"%1\" could not be read.").arg(folder), listFailure_);
        const QString text = QStringLiteral("There is no JPEG picture in the folder \"%1\" to choose from.");
        throw PlatformError(text.arg(folder));
    }
    const QString name = ExternalPictures.at(random_.Below(int(ExternalPictures.size())));
    picture_ = loader_.LoadFile(PictureDir + name, MaxPictureSize);
    pictureName_ = name;
}
