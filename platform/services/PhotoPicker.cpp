#include "platform/services/PhotoPicker.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

bool PhotoPicker::hasEnvironmentPhotos()
{
    return !qEnvironmentVariableIsEmpty("NOMVARA_PHOTOS");
}

QStringList PhotoPicker::photosFromEnvironment()
{
    QStringList files;
    const QString list = qEnvironmentVariable("NOMVARA_PHOTOS");
    for (const QString &entry : list.split(QRegularExpression(QStringLiteral("[:,]")), Qt::SkipEmptyParts)) {
        const QFileInfo info(entry.trimmed());
        if (info.isFile() && info.isReadable())
            files.append(info.absoluteFilePath());
    }
    return files;
}

void PhotoPicker::pickPhotos(QWidget *parent, int maxCount, QObject *context,
                             std::function<void(const QStringList &)> done)
{
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    auto deliver = [guard, guarded, maxCount, done](QStringList files) {
        if ((guarded && !guard) || !done)
            return;
        if (files.size() > maxCount)
            files = files.mid(0, std::max(0, maxCount));
        done(files);
    };
    if (hasEnvironmentPhotos()) {
        const QStringList files = photosFromEnvironment();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [deliver, files] { deliver(files); }, Qt::QueuedConnection);
        return;
    }
    auto *dialog = new QFileDialog(parent, QStringLiteral("选择照片"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilter(QStringLiteral("图片 (*.jpg *.jpeg *.png *.bmp *.gif *.webp)"));
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [deliver](const QStringList &files) { deliver(files); });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [deliver] { deliver({}); });
    dialog->open();
}
