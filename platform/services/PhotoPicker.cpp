#include "platform/services/PhotoPicker.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {
// Keeps the picker sheet the size of the window it covers.
class WindowFollower final : public QObject
{
public:
    WindowFollower(QWidget *sheet, QWidget *host) : QObject(sheet), m_sheet(sheet) { host->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_sheet->setGeometry(static_cast<QWidget *>(watched)->rect());
        return false;
    }

private:
    QWidget *m_sheet;
};
} // namespace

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
    if (!done)
        return;
    pickPhotosCounted(parent, maxCount, context, [done](const QStringList &files, int) { done(files); });
}

void PhotoPicker::pickPhotosCounted(QWidget *parent, int maxCount, QObject *context,
                                    std::function<void(const QStringList &, int)> done)
{
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    auto deliver = [guard, guarded, maxCount, done](QStringList files) {
        if ((guarded && !guard) || !done)
            return;
        int leftOut = 0;
        if (files.size() > maxCount) {
            leftOut = int(files.size()) - std::max(0, maxCount);
            files = files.mid(0, std::max(0, maxCount));
        }
        done(files, leftOut);
    };
    if (hasEnvironmentPhotos()) {
        const QStringList files = photosFromEnvironment();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [deliver, files] { deliver(files); }, Qt::QueuedConnection);
        return;
    }
    // A sheet over the app window, sized to it, like the phone's photo picker: the desktop's own
    // dialog would open wider than the app, somewhere else, in the working folder.
    QWidget *host = parent ? parent->window() : nullptr;
    auto *dialog = new QFileDialog(host, QStringLiteral("选择照片"));
    dialog->setObjectName(QStringLiteral("photoPicker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::ReadOnly);
    dialog->setFileMode(maxCount > 1 ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("图片 (%1)").arg(imageNamePatterns().join(QLatin1Char(' '))));
    dialog->setViewMode(QFileDialog::List);
    dialog->setDirectory(startFolder());
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("选择"));
    dialog->setSidebarUrls({QUrl::fromLocalFile(startFolder()), QUrl::fromLocalFile(QDir::homePath())});
    QObject::connect(dialog, &QFileDialog::filesSelected, dialog,
                     [deliver](const QStringList &files) { deliver(files); });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [deliver] { deliver({}); });
    if (host) {
        // The dialog's own hide moves focus on after the window put it back; give it back to the
        // control that opened the picker once the dialog has gone.
        const QPointer<QWidget> opener(QApplication::focusWidget());
        QObject::connect(dialog, &QDialog::finished, host, [opener, host] {
            QTimer::singleShot(0, host, [opener] {
                if (opener && opener->isVisible() && opener->isEnabled())
                    opener->setFocus(Qt::OtherFocusReason);
            });
        });
        dialog->setWindowFlags(Qt::Widget);
        // A child widget is see-through unless it paints its own background.
        dialog->setAutoFillBackground(true);
        dialog->setMinimumSize(0, 0);
        dialog->setGeometry(host->rect());
        dialog->show();
        dialog->raise();
        dialog->setFocus();
        // Follows the window while it is open.
        auto *follower = new WindowFollower(dialog, host);
        Q_UNUSED(follower)
    } else {
        dialog->open();
    }
}

QStringList PhotoPicker::imageNamePatterns()
{
    QStringList patterns;
    // The sheet matches names without regard to case.
    for (const char *suffix : {"jpg", "jpeg", "png", "bmp", "gif", "webp"})
        patterns << QStringLiteral("*.%1").arg(QLatin1String(suffix));
    return patterns;
}

QString PhotoPicker::startFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}
