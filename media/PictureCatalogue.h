// The pictures a game can hide (60 embedded ones and the JPEG files found in
// the picture folder at start-up) and the random choice among them.
#pragma once

#include "game/GamePorts.h"
#include "game/RandomSource.h"
#include "media/PictureLoader.h"
#include "platform/FailureReason.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class PictureCatalogue final : public PictureSource {
public:
    static constexpr int kEmbeddedCount = 60;

    // Decodes with libjpeg-turbo.
    explicit PictureCatalogue(RandomSource& random);
    // Decodes through `loader`, which must outlive the catalogue.
    PictureCatalogue(RandomSource& random, PictureLoader& loader);

    // The picture folder with its trailing separator; formed once at start-up.
    QString PictureDir;
    // Bare names of the external pictures, in folder order; never refreshed.
    // Names that are not UTF-8 keep their bytes (FileNameBytes.h).
    QStringList ExternalPictures;
    // Choose only among the external pictures.
    bool ExternalOnly = false;
    // External pictures larger than this are scaled down to fit it while
    // decoding (the room the desktop leaves the board); empty: no limit.
    QSize MaxPictureSize;

    // Fills ExternalPictures with the ".jpg" and ".jpeg" entries of PictureDir.
    void ListExternalPictures();

    // Draws the next game's picture among the embedded and external ones,
    // each with the same chance, sets its name, then decodes it into
    // Picture(). When decoding fails the new name stays, Picture() keeps the
    // previous picture, and PlatformError is raised. With ExternalOnly set
    // and no external picture, raises PlatformError and changes nothing.
    void ChoosePicture() override;
    // The resource name ("ZVRK0017") or the bare file name of the picture,
    // each byte that is not UTF-8 shown as U+FFFD.
    QString PictureName() const override;
    // The same name as the bytes it came from, each one kept.
    QByteArray PictureNameBytes() const;
    QSize PictureSize() const override { return picture_.size(); }
    // The whole current picture; empty until the first successful choice.
    // The reference stays valid for the catalogue's life.
    const QImage& Picture() const { return picture_; }

private:
    void ChooseEmbedded();
    void ChooseExternal();

    RandomSource& random_;
    PictureLoader& loader_;
    QString pictureName_;
    FailureReason listFailure_;
    QImage picture_;
};
