// Counts the scans a JPEG stream announces by walking its markers, so that
// a picture's decoding work can be judged before any of it is done.
#pragma once

#include <QByteArray>

// The number of start-of-scan markers between the start-of-image marker and
// the end-of-image marker (or the end of the data), found the way libjpeg
// finds markers: segments are skipped by their length, bytes between
// markers are passed over, stuffed FF 00 pairs and restart markers inside
// the scan data are not markers. A thumbnail inside an APPn segment is not
// counted. Data that does not start with FF D8 gives 0.
qint64 CountJpegScans(const QByteArray& data);
