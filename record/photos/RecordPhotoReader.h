#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Reads a picked photo at the size it is shown or sent. A phone photo of 48 megapixels or more
// decodes to more than the image reader's default limit (128 MB) and would not be read at all:
// the reader scales it while decoding instead, so only the smaller picture is ever held.
class RecordPhotoReader final
{
public:
    RecordPhotoReader() = delete;

    // The photo upright (its orientation tag applied), scaled down to `box` by `mode` when larger;
    // a null image when the file cannot be read.
    static QImage read(const QString &file, const QSize &box, Qt::AspectRatioMode mode);
};
