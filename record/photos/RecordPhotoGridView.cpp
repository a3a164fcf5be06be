/*
 * Keeps a list of picked photo files and lays it out as square tiles in lines of four. Picking and
 * removing both end in setPhotoArray, which cuts the list to the maximum, rebuilds the tiles and
 * then emits photosChanged. A rebuild deletes the old tiles and makes new ones, so pictures
 * already read are kept by file in m_read and only the others go to the photo thread. Positions
 * are worked out in resizeEvent, which a rebuild also calls directly.
 */
#include "record/photos/RecordPhotoGridView.h"

#include "core/ui/HUDToast.h"
#include "platform/services/PhotoPicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include "record/photos/RecordPhotoReader.h"

namespace {
constexpr int kPerLine = 4;
constexpr int kGap = 8;
} // namespace

RecordPhotoGridView::RecordPhotoGridView(int maxCount, QWidget *parent) : QWidget(parent), m_max(maxCount)
{
    m_add = new Button(this);
    m_add->setImage(QStringLiteral("record_photo_add"));
    // White with an outline so the tile stands out on the page and on the grey note section.
    m_add->setBackgroundColor(Qt::white);
    m_add->setBorder(1, QColor(0xD9, 0xD9, 0xD9));
    m_add->setCornerRadius(8);
    m_add->setAccessibleName(QStringLiteral("添加照片"));
    connect(m_add, &QAbstractButton::clicked, this, &RecordPhotoGridView::addPhotos);
    rebuild();
}

void RecordPhotoGridView::setPhotoArray(const QStringList &photos)
{
    // Photos past the maximum are dropped from the end, so the earlier picks win.
    m_photos = photos.mid(0, m_max);
    rebuild();
    emit photosChanged(m_photos);
}

void RecordPhotoGridView::addPhotos()
{
    const int room = m_max - int(m_photos.size());
    if (room <= 0)
        return;
    PhotoPicker::pickPhotosCounted(window(), room, this, [this](const QStringList &files, int leftOut) {
        if (files.isEmpty())
            return;
        setPhotoArray(m_photos + files);
        if (leftOut > 0)
            HUDToast::showMessage(QStringLiteral("最多添加%1张照片，已保留前%2张").arg(m_max).arg(files.size()));
    });
}

void RecordPhotoGridView::rebuild()
{
    // Thumbnails already read stay for the photos still picked.
    for (auto it = m_read.begin(); it != m_read.end();) {
        if (m_photos.contains(it.key()))
            ++it;
        else
            it = m_read.erase(it);
    }
    qDeleteAll(m_thumbs);
    m_thumbs.clear();
    // Each remove button is a child of its tile and is deleted with it, so this list is only
    // emptied.
    m_removes.clear();
    for (int i = 0; i < m_photos.size(); ++i) {
        auto *thumb = new ImageView(this);
        thumb->setContentMode(ImageView::ContentMode::AspectFill);
        thumb->setCornerRadius(8);
        const QString file = m_photos.at(i);
        if (m_read.contains(file)) {
            thumb->setImage(m_read.value(file));
        } else {
            // Decoded off the interface thread (a 48-megapixel photo takes a second); the tile
            // shows it once it is read.
            RecordPhotoReader::readLater(file, QSize(240, 240), Qt::KeepAspectRatioByExpanding, thumb,
                                         [this, thumb, file](const QImage &image) {
                                             // The tile is the context of the read, so a rebuild
                                             // that deletes it also drops its pending result, and
                                             // the new tile asks again. A null image is stored
                                             // too, so an unreadable file is not tried again while
                                             // it stays picked.
                                             if (m_photos.contains(file))
                                                 m_read.insert(file, image);
                                             thumb->setImage(image);
                                         });
        }
        auto *remove = new Button(thumb);
        remove->setImage(QStringLiteral("record_photo_delete"));
        remove->setAccessibleName(QStringLiteral("删除照片"));
        connect(remove, &QAbstractButton::clicked, this, [this, i] {
            // The index was fixed when the tile was made and stays right because every change of
            // m_photos rebuilds the tiles. Removing by index takes out one entry even if the same
            // file is listed twice.
            QStringList photos = m_photos;
            if (i < photos.size())
                photos.removeAt(i);
            setPhotoArray(photos);
        });
        // A child added to a parent that is already visible stays hidden until it is shown.
        thumb->show();
        m_thumbs.append(thumb);
        m_removes.append(remove);
    }
    m_add->setVisible(m_photos.size() < m_max);
    // New tiles need a place although the grid's own size did not change; the handler never looks
    // at its event, so null will do.
    resizeEvent(nullptr);
}

void RecordPhotoGridView::resizeEvent(QResizeEvent *)
{
    // A width of 344 gives (344 - 24) / 4 = 80 for a cell. The floor of 1 keeps the size positive
    // while the grid is still too narrow.
    const int cell = std::max(1, (width() - kGap * (kPerLine - 1)) / kPerLine);
    const auto place = [cell](int index) {
        return QRect((cell + kGap) * (index % kPerLine), (cell + kGap) * (index / kPerLine), cell, cell);
    };
    for (int i = 0; i < m_thumbs.size(); ++i) {
        m_thumbs[i]->setGeometry(place(i));
        // Relative to the tile, not the grid: the top right corner, at x = 56 in a cell of 80.
        m_removes[i]->setGeometry(cell - 24, 0, 24, 24);
    }
    // The add cell takes the place right after the last photo.
    m_add->setGeometry(place(int(m_photos.size())));
}
