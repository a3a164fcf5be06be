#pragma once

#include <QObject>
#include <QStringList>

// Uploads record photos one at a time to the fasting-data service and collects the identifiers it
// returns ("7,8,9,"). The first failure shows "上传失败" and stops: a record is made only from a
// complete set, and the page keeps the photos for another try.
class RecordPhotoUploader final : public QObject
{
    Q_OBJECT
public:
    explicit RecordPhotoUploader(QObject *parent = nullptr);
    ~RecordPhotoUploader() override;

    // Starts with a fresh identifier text; ignored while an upload runs.
    void start(const QStringList &files);
    bool isRunning() const { return m_running; }
    const QString &picSuccessString() const { return m_ids; }

    // The JPEG the service gets for a photo: the picture scaled to at most 1080 points on its long
    // side, quality 0.5. Empty when the file is not a readable image.
    static QByteArray jpegData(const QString &file);

signals:
    void finished(bool allUploaded, const QString &picSuccessString);

private:
    void uploadNext();
    void upload(const QByteArray &jpeg);
    void fail();

    QStringList m_files;
    int m_index = 0;
    QString m_ids;
    bool m_running = false;
};
