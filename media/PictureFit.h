// The size at which an oversized picture is shown: the largest size with the
// picture's own aspect ratio that fits a given area.
#pragma once

#include <QSize>

// Returns `picture` itself when it fits `limit` or when `limit` is empty (no
// limit); otherwise the picture scaled down, aspect ratio kept, to fit, never
// smaller than 1 x 1.
QSize FitPictureSize(QSize picture, QSize limit);
