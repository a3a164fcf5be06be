/*
 * Sends photo files one after another and joins the returned identifiers into one text. start
 * resets the state, and uploadNext has the file at m_index made into a JPEG on the photo thread
 * and passes the bytes to upload, whose success callback moves the index on and calls uploadNext
 * again. A run ends with the finished signal, true once the list is used up and false from fail.
 */
#include "record/photos/RecordPhotoUploader.h"

#include "record/RecordApi.h"
#include "record/photos/RecordPhotoReader.h"

#include <QBuffer>
#include <QImage>

namespace {
constexpr int kLongSide = 1080;
} // namespace

RecordPhotoUploader::RecordPhotoUploader(QObject *parent) : QObject(parent) {}

RecordPhotoUploader::~RecordPhotoUploader() = default;

QByteArray RecordPhotoUploader::jpegData(const QString &file)
{
    const QImage image = RecordPhotoReader::read(file, QSize(kLongSide, kLongSide), Qt::KeepAspectRatio);
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, so the picture is made opaque first.
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 50))
        return {};
    return bytes;
}

void RecordPhotoUploader::start(const QStringList &files)
{
    if (m_running)
        return;
    m_files = files;
    m_index = 0;
    m_ids.clear();
    m_running = true;
    uploadNext();
}

void RecordPhotoUploader::fail()
{
    m_running = false;
    RecordApi::showError(QStringLiteral("上传失败"));
    emit finished(false, m_ids);
}

void RecordPhotoUploader::uploadNext()
{
    if (m_index >= m_files.size()) {
        // Cleared before the signal, so a slot may call start again at once. An empty list gets
        // here straight away and counts as fully uploaded.
        m_running = false;
        emit finished(true, m_ids);
        return;
    }
    // Read and made into a JPEG off the interface thread; the upload goes once it is ready.
    const QString file = m_files.at(m_index);
    RecordPhotoReader::runLater<QByteArray>(
        this, [file] { return jpegData(file); }, [this](const QByteArray &jpeg) { upload(jpeg); });
}

void RecordPhotoUploader::upload(const QByteArray &jpeg)
{
    if (jpeg.isEmpty()) {
        fail();
        return;
    }
    RecordApi::uploadPhoto(
        jpeg, this,
        [this](const QString &id) {
            // The comma follows each identifier, the last one too: 7 and 8 give "7,8,".
            m_ids += id + QLatin1Char(',');
            ++m_index;
            uploadNext();
        },
        [this] { fail(); });
}
