#include "record/tab/RecordListCellBase.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"

#include <QJsonObject>
#include <QLabel>

namespace {
constexpr int kHeader = 63;
}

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

void RecordListCellBase::setArray(const QJsonArray &records)
{
    qDeleteAll(m_views);
    m_views.clear();
    for (qsizetype i = 0; i < records.size(); ++i) {
        QWidget *view = makeRecordView(records.at(i).toObject(), m_backView);
        view->setGeometry(0, int(kHeader + m_pitch * i), m_backView->width(), m_recordHeight);
        view->show();
        m_views.append(view);
    }
}

void RecordListCellBase::resizeEvent(QResizeEvent *)
{
    const int w = width();
    m_backView->setGeometry(0, 0, w, height());
    m_icon->setGeometry(16, 14, 48, 48);
    m_title->setGeometry(78, 26, w - 78 - 70, 24);
    m_right->setGeometry(w - 58, 16, 44, 44);
    for (int i = 0; i < m_views.size(); ++i)
        m_views[i]->setGeometry(0, kHeader + m_pitch * i, w, m_recordHeight);
}
