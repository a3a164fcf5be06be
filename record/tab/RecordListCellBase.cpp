#include "record/tab/RecordListCellBase.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace {
constexpr int kHeader = 63;
// Records built beyond the visible part, so a short scroll shows views already made.
constexpr int kMargin = 200;
} // namespace

RecordListCellBase::RecordListCellBase(const QString &image, const QString &title, int pitch, int recordHeight,
                                       QWidget *parent)
    : QWidget(parent), m_pitch(pitch), m_recordHeight(recordHeight)
{
    m_backView = new QWidget(this);
    m_icon = new ImageView(image, m_backView);
    m_icon->setContentMode(ImageView::ContentMode::AspectFit);
    m_title = PlainLabel::make(m_backView, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary), title);
    m_right = new Button(m_backView);
    m_right->setImage(QStringLiteral("record_add"));
    m_right->setAccessibleName(QStringLiteral("添加") + title);
    connect(m_right, &QAbstractButton::clicked, this, [this] { rightButtonClick(); });
}

void RecordListCellBase::showRecords(int count)
{
    // Nothing of the previous fill stays behind, not even spare views.
    m_count = count;
    m_views.clear();
    layoutRecords();
}

bool RecordListCellBase::eventFilter(QObject *watched, QEvent *event)
{
    if (ShownArea::movesView(event))
        layoutRecords();
    return QWidget::eventFilter(watched, event);
}

bool RecordListCellBase::event(QEvent *event)
{
    // Placed in the list (or taken out of it), shown: what is in view may have changed.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        layoutRecords();
    return QWidget::event(event);
}

void RecordListCellBase::layoutRecords()
{
    const int w = width();
    // Until the cell is placed in the list nothing clips it: its whole height, a record view per
    // record, would count as in view. Nothing is built before then.
    const QRect area = parentWidget() ? m_shown.of(this, kMargin) : QRect();
    int first = 0;
    int last = -1; // inclusive
    if (m_count > 0 && !area.isEmpty()) {
        // Record i covers [kHeader + pitch * i, kHeader + pitch * i + recordHeight).
        const int above = area.top() - kHeader - m_recordHeight;
        first = above < 0 ? 0 : above / m_pitch + 1;
        const int below = area.bottom() - kHeader;
        last = below < 0 ? -1 : std::min(m_count - 1, below / m_pitch);
    }
    m_views.keep(
        first, last, [this] { return makeRecordView(m_backView); },
        [this](QWidget *view, int i) { fillRecordView(view, i); });
    // Every view kept takes the width of the moment.
    for (auto it = m_views.views().cbegin(); it != m_views.views().cend(); ++it) {
        it.value()->setGeometry(0, kHeader + m_pitch * it.key(), w, m_recordHeight);
        it.value()->show();
    }
}

void RecordListCellBase::resizeEvent(QResizeEvent *)
{
    const int w = width();
    m_backView->setGeometry(0, 0, w, height());
    m_icon->setGeometry(16, 14, 48, 48);
    m_title->setGeometry(78, 26, w - 78 - 70, 24);
    m_right->setGeometry(w - 58, 16, 44, 44);
    layoutRecords();
}
