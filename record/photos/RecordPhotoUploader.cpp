#include "record/photos/RecordPhotoUploader.h"

#include "core/AppSettings.h"
#include "core/JXBaseNetworking.h"
#include "core/JXDictionaryAccessors.h"
#include "core/JXKeychainUtils.h"
#include "core/JXNetworkingRequestManager.h"
#include "core/JXRequestFeedback.h"
#include "core/UserDefaults.h"

#include <QBuffer>
#include <QHttpMultiPart>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
constexpr int kUploadTimeoutMs = 60'000;
constexpr int kLongSide = 1080;
const QStringList kAccepted = {QStringLiteral("text/plain"), QStringLiteral("application/json"),
                               QStringLiteral("text/html"), QStringLiteral("text/json")};
} // namespace

RecordPhotoUploader::RecordPhotoUploader(QObject *parent) : QObject(parent) {}

RecordPhotoUploader::~RecordPhotoUploader()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

QByteArray RecordPhotoUploader::jpegData(const QString &file)
{
    QImageReader reader(file);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (std::max(image.width(), image.height()) > kLongSide)
        image = image.scaled(kLongSide, kLongSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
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
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->feedback().showError(QStringLiteral("上传失败"));
    emit finished(false, m_ids);
}

void RecordPhotoUploader::uploadNext()
{
    if (m_index >= m_files.size()) {
        m_running = false;
        emit finished(true, m_ids);
        return;
    }
    const QByteArray jpeg = jpegData(m_files.at(m_index));
    const QUrl url(AppSettings::dataUrl() + QStringLiteral("/api/answe/upload"));
    if (jpeg.isEmpty() || !JXBaseNetworking::isAllowedUrl(url)) {
        // Reported on a later turn, like a network answer.
        QMetaObject::invokeMethod(this, &RecordPhotoUploader::fail, Qt::QueuedConnection);
        return;
    }

    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray(R"(form-data; name="file"; filename="image_url.jpg")"));
    part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("image/jpg"));
    part.setBody(jpeg);
    multipart->append(part);

    QNetworkRequest request(url);
    request.setTransferTimeout(kUploadTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Only these three fields travel with an upload.
    const auto header = [&request](const char *name, const QString &value) {
        request.setRawHeader(name, JXBaseNetworking::sanitizedHeaderValue(value.toUtf8()));
    };
    header("CustomOnlyKey", JXKeychainUtils::getUUIDByKeyChain());
    header("appVersion", AppSettings::appVersion());
    header("uid", UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("UID")));

    QNetworkReply *reply = JXBaseNetworking::networkAccessManager().post(request, multipart);
    multipart->setParent(reply);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        m_reply.clear();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString mime = reply->header(QNetworkRequest::ContentTypeHeader)
                                 .toString()
                                 .section(QLatin1Char(';'), 0, 0)
                                 .trimmed()
                                 .toLower();
        const QByteArray body = reply->readAll();
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
        const QJsonObject object = doc.object();
        const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299 &&
                        kAccepted.contains(mime) && error.error == QJsonParseError::NoError &&
                        stringForKey(object, "code") == QLatin1String("200");
        const QJsonValue imageId = dictionaryForKey(object, "data").value(QLatin1String("image_id"));
        const QString id = stringFromValue(imageId);
        if (!ok || id.isEmpty()) {
            fail();
            return;
        }
        m_ids += id + QLatin1Char(',');
        ++m_index;
        uploadNext();
    });
}
