#pragma once

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QWidget>

class Button;

// The in-page grid of picked photos, four to a line, with an add cell while fewer than the maximum
// are picked. Each photo has a small remove button. Photos are read off the interface thread: a
// tile shows its photo once it is read.
class RecordPhotoGridView final : public QWidget
{
    Q_OBJECT
public:
    explicit RecordPhotoGridView(int maxCount = 3, QWidget *parent = nullptr);

    const QStringList &photoArray() const { return m_photos; }
    void setPhotoArray(const QStringList &photos);
    Button *addButton() const { return m_add; }
    QList<Button *> removeButtons() const { return m_removes; }
    // Opens the picker for the remaining places.
    void addPhotos();

signals:
    void photosChanged(const QStringList &photos);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    int m_max;
    QStringList m_photos;
    Button *m_add = nullptr;
    QList<QWidget *> m_thumbs;
    QList<Button *> m_removes;
    // Thumbnails read so far, by file, for the photos picked now.
    QHash<QString, QImage> m_read;
};
