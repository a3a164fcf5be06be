#include "record/photos/RecordPhotoReader.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QMetaObject>
#include <QThreadPool>

#include <algorithm>

namespace {
// Enough for a full decode of a 100-megapixel photo of 8-bit channels, or a 48-megapixel one of
// 16-bit channels, in a format that cannot scale while decoding.
constexpr int kFullDecodeLimitMb = 512;

QThreadPool &photoThread()
{
    // One thread: reads never run side by side, which also keeps the reader's global limit, raised
    // and put back around a whole decode, to one read at a time.
    static QThreadPool pool;
    static const bool once = [] {
        pool.setMaxThreadCount(1);
        pool.setObjectName(QStringLiteral("record photos"));
        return true;
    }();
    Q_UNUSED(once)
    return pool;
}

// Bytes a pixel takes once decoded: 16-bit channels (a PNG of 48 or 64 bits) take 8. Asked of a
// reader of its own: asking may leave a reader unable to read the picture after.
qint64 decodedBytesPerPixel(const QString &file)
{
    const QImage::Format format = QImageReader(file).imageFormat();
    if (format == QImage::Format_Invalid)
        return 8; // unknown: the widest there is
    return std::max<qint64>(4, (QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8);
}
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
    // Some formats scale while decoding (JPEG); others decode whole and scale after, also where
    // their handler takes a scaled size (PNG of 16-bit channels, for one). Let the whole picture
    // through the reader's limit for this read only (the limit is global); a format that scales
    // while decoding never allocates it.
    const qint64 bytes = qint64(size.width()) * size.height() * decodedBytesPerPixel(file);
    const int neededMb = int(std::min<qint64>(bytes / (1024 * 1024) + 1, kFullDecodeLimitMb));
    const int limit = QImageReader::allocationLimit();
    if (limit > 0)
        QImageReader::setAllocationLimit(std::clamp(neededMb, limit, std::max(limit, kFullDecodeLimitMb)));
    const QImage image = reader.read();
    QImageReader::setAllocationLimit(limit);
    return image;
}

void RecordPhotoReader::readLater(const QString &file, const QSize &box, Qt::AspectRatioMode mode, QObject *context,
                                  std::function<void(const QImage &)> done)
{
    runLater<QImage>(
        context, [file, box, mode] { return read(file, box, mode); }, std::move(done));
}

void RecordPhotoReader::startOnPhotoThread(std::function<void()> task)
{
    photoThread().start(std::move(task));
}

void RecordPhotoReader::deliver(std::function<void()> call)
{
    // The application object lives as long as the interface thread runs; checked on that thread.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
}
