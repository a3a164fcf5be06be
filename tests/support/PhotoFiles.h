/*
 * Writes solid-colour PNG files to a temporary directory and publishes their paths in an
 * environment variable. The files go away with the object but the variable stays set.
 */
#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

// A few small pictures on disk, offered by the photo picker through NOMVARA_PHOTOS.
struct PhotoFiles
{
    QTemporaryDir dir;
    QStringList files;

    bool make(int count)
    {
        if (!dir.isValid())
            return false;
        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < count; ++i) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(colours.at(i % colours.size()));
            const QString path = dir.filePath(QStringLiteral("photo%1.png").arg(i));
            if (!image.save(path))
                return false;
            // Paths accumulate: calling make(2) twice lists both files twice.
            files << path;
        }
        qputenv("NOMVARA_PHOTOS", files.join(QLatin1Char(':')).toUtf8());
        return true;
    }
};
