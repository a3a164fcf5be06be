/*
 * Finds pictures in the Qt resources by short name and turns them into sizes, pixmaps and icons.
 * The first lookup of a short name scans the resource tree into a map that later lookups reuse.
 * path() resolves names through that map, and the other public functions start from its result.
 * pixmap() also keeps what it has rendered, by file, size and pixel ratio.
 */
#include "platform/ui/Images.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace {

struct Index
{
    QHash<QString, QString> byName; // "箭头", "箭头.svg", "kit/箭头", "kit/箭头.svg" -> ":/kit/箭头.svg"
};

bool isImageFile(const QString &suffix)
{
    return suffix == QLatin1String("svg") || suffix == QLatin1String("png") || suffix == QLatin1String("jpg") ||
           suffix == QLatin1String("jpeg") || suffix == QLatin1String("gif");
}

// Bitmaps named "x@2x.png" are looked up as "x" and "x.png" too.
QString stripScale(const QString &base)
{
    if (base.endsWith(QLatin1String("@2x")) || base.endsWith(QLatin1String("@3x")))
        return base.left(base.size() - 3);
    return base;
}

const Index &index()
{
    // Runs once, at the first call; resources registered after that are not found by short name,
    // only by their full ":/" path.
    static const Index idx = [] {
        Index result;
        QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        // SVG first so a vector image wins over a bitmap of the same name; kit images last so a
        // screen's own image of a common name wins within its folder lookups ("folder/name").
        std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
            const bool as = a.endsWith(QLatin1String(".svg"));
            const bool bs = b.endsWith(QLatin1String(".svg"));
            if (as != bs)
                return as;
            return a < b;
        });
        for (const QString &file : std::as_const(files)) {
            // Qt keeps its own resources under this prefix; left in, they could answer to a short
            // name.
            if (file.startsWith(QLatin1String(":/qt-project.org")))
                continue;
            const QFileInfo info(file);
            const QString suffix = info.suffix().toLower();
            if (!isImageFile(suffix))
                continue;
            const QString rel = file.mid(2);
            const QString dir = info.path().mid(2);
            const QString base = stripScale(info.completeBaseName());
            const QStringList keys = {base, base + QLatin1Char('.') + info.suffix(), info.fileName(),
                                      dir + QLatin1Char('/') + base, rel};
            for (const QString &key : keys) {
                // The first file to claim a key keeps it. With a/x.png and b/x.svg, "x" means the
                // SVG, while "a/x" still finds the bitmap.
                if (!result.byName.contains(key))
                    result.byName.insert(key, file);
            }
        }
        return result;
    }();
    return idx;
}

int scaleOf(const QString &file)
{
    const QString base = QFileInfo(file).completeBaseName();
    if (base.endsWith(QLatin1String("@3x")))
        return 3;
    if (base.endsWith(QLatin1String("@2x")))
        return 2;
    return 1;
}

} // namespace

namespace Images {

QString path(const QString &name)
{
    if (name.isEmpty())
        return {};
    // A full resource path skips the map and gets no fallback to another suffix.
    if (name.startsWith(QLatin1String(":/")))
        return QFileInfo::exists(name) ? name : QString();
    const Index &idx = index();
    auto it = idx.byName.constFind(name);
    if (it != idx.byName.constEnd())
        return *it;
    // "success.png" asked while only "success.svg" exists.
    const QFileInfo info(name);
    if (!info.suffix().isEmpty()) {
        // Tries again without the suffix, so "kit/success.png" becomes "kit/success". QFileInfo
        // reports "." as the path of a bare name, which must not end up in the key.
        it = idx.byName.constFind(info.path() == QLatin1String(".")
                                      ? info.completeBaseName()
                                      : info.path() + QLatin1Char('/') + info.completeBaseName());
        if (it != idx.byName.constEnd())
            return *it;
    }
    return {};
}

bool exists(const QString &name)
{
    return !path(name).isEmpty();
}

QSize naturalSize(const QString &name)
{
    const QString file = path(name);
    if (file.isEmpty())
        return {};
    if (file.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(file);
        return renderer.defaultSize();
    }
    QImageReader reader(file);
    const int scale = scaleOf(file);
    // Pixels become points: 90 pixels in an "@3x" file are 30 points, and a remainder is dropped.
    // If the size can't be read it is -1 by -1, which still counts as empty after the division.
    const QSize px = reader.size();
    return QSize(px.width() / scale, px.height() / scale);
}

// Call it from the GUI thread, as QPixmap requires; the cache has no lock of its own.
QPixmap pixmap(const QString &name, QSize points, qreal dpr)
{
    static QHash<QString, QPixmap> cache;
    const QString file = path(name);
    if (file.isEmpty())
        return {};
    // Settled before the key is built, so asking for no size and asking for the natural size share
    // one entry.
    if (points.isEmpty())
        points = naturalSize(name);
    if (points.isEmpty())
        return {};
    if (dpr <= 0)
        dpr = 1;
    // Uses the resolved file instead of the name, so different names for one file share their
    // pixmaps.
    const QString key = file + QLatin1Char('|') + QString::number(points.width()) + QLatin1Char('x') +
                        QString::number(points.height()) + QLatin1Char('@') + QString::number(dpr);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    // 10 points at a ratio of 1.5 are 15 pixels; the minimum of 1 keeps a tiny size from giving a
    // null image.
    const QSize px(qMax(1, qRound(points.width() * dpr)), qMax(1, qRound(points.height() * dpr)));
    QPixmap result;
    if (file.endsWith(QLatin1String(".svg"))) {
        QImage image(px, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QSvgRenderer renderer(file);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(px)));
        painter.end();
        result = QPixmap::fromImage(image);
    } else {
        QImage image(file);
        // A failed decode is not cached, so the next call tries again.
        if (image.isNull())
            return {};
        // Stretches to exactly the size asked for; a caller that wants the proportions kept works
        // them out first, as ImageView does.
        result = QPixmap::fromImage(image.scaled(px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // Makes the pixmap measure its size in points when drawn, not in pixels. The cached copy needs
    // it as well, so it comes before the insert.
    result.setDevicePixelRatio(dpr);
    cache.insert(key, result);
    return result;
}

QIcon icon(const QString &name)
{
    const QString file = path(name);
    if (file.isEmpty())
        return {};
    // Gives Qt the file itself, so the size is chosen when the icon is drawn and the pixmap cache
    // is not used.
    return QIcon(file);
}

} // namespace Images
