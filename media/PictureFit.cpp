// Fitting a picture's size into a limit, aspect ratio kept.
#include "media/PictureFit.h"

#include <algorithm>

QSize FitPictureSize(QSize picture, QSize limit)
{
    if (limit.isEmpty() || (picture.width() <= limit.width() && picture.height() <= limit.height()))
        return picture;
    // QSize::scaled truncates the free side; a side must not drop to zero for
    // a picture like 10000 x 1 shown in 800 x 600.
    const QSize fitted = picture.scaled(limit, Qt::KeepAspectRatio);
    return QSize(std::max(1, fitted.width()), std::max(1, fitted.height()));
}
