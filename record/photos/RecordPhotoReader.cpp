#include "record/photos/RecordPhotoReader.h"

#include <QImageIOHandler>
#include <QImageReader>

#include <algorithm>

namespace {
// Enough for a full decode of a 100-megapixel photo in a format that cannot scale while decoding.
constexpr int kFullDecodeLimitMb = 512;
} // namespace

QImage RecordPhotoReader::read(const QString &file, const QSize &box, Qt::AspectRatioMode mode)
{
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    QSize target;
    if (size.isValid()) {
        const QSize scaled = size.scaled(box, mode);
        // Only ever smaller: a small photo is read as it is.
        if (scaled.width() < size.width() && scaled.height() < size.height())
            target = scaled;
    }
    if (!target.isValid())
        return reader.read();
    reader.setScaledSize(target);
    if (reader.supportsOption(QImageIOHandler::ScaledSize))
        return reader.read();
    // A format that cannot scale while decoding (PNG, for one) decodes whole and is scaled after;
    // let that whole picture through the reader's limit for this read only (the limit is global).
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    const int neededMb = int(bytes / (1024 * 1024)) + 1;
    const int limit = QImageReader::allocationLimit();
    if (limit > 0)
        QImageReader::setAllocationLimit(std::clamp(neededMb, limit, std::max(limit, kFullDecodeLimitMb)));
    const QImage image = reader.read();
    QImageReader::setAllocationLimit(limit);
    return image;
}
