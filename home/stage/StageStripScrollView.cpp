#include "home/stage/StageStripScrollView.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kDragThreshold = 8.0;
}

StageStripScrollView::StageStripScrollView(QWidget *parent) : QWidget(parent)
{
    m_content = new QWidget(this);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(300);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyOffset(value.toDouble()); });
}

void StageStripScrollView::setContentWidth(double width)
{
    m_contentWidth = std::max(0.0, width);
    m_content->resize(int(std::ceil(std::max(m_contentWidth, double(this->width())))), height());
    setContentOffset(m_target, false);
}

double StageStripScrollView::minOffset() const
{
    return std::min(0.0, m_contentWidth - width());
}

double StageStripScrollView::maxOffset() const
{
    return std::max(0.0, m_contentWidth - width());
}

void StageStripScrollView::setContentOffset(double x, bool animated)
{
    m_target = std::isfinite(x) ? std::clamp(x, minOffset(), maxOffset()) : 0.0;
    m_animation->stop();
    if (!animated || !isVisible() || std::abs(m_target - m_offset) < 0.5) {
        applyOffset(m_target);
        return;
    }
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(m_target);
    m_animation->start();
}

void StageStripScrollView::applyOffset(double x)
{
    m_offset = std::clamp(x, minOffset(), maxOffset());
    m_content->move(-int(std::round(m_offset)), 0);
}

void StageStripScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setContentWidth(m_contentWidth);
}

void StageStripScrollView::wheelEvent(QWheelEvent *event)
{
    int delta = event->angleDelta().x();
    if (delta == 0 && (event->modifiers() & Qt::ShiftModifier))
        delta = event->angleDelta().y();
    if (delta == 0 || maxOffset() <= 0) {
        event->ignore();
        return;
    }
    setContentOffset(m_offset - delta / 2.0, false);
    event->accept();
}

bool StageStripScrollView::eventFilter(QObject *watched, QEvent *event)
{
    // Installed on the items' buttons so the strip can be dragged from anywhere.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        m_pressPos = e->globalPosition();
        m_pressOffset = m_offset;
        m_dragging = false;
        break;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (!(e->buttons() & Qt::LeftButton))
            break;
        const double dx = e->globalPosition().x() - m_pressPos.x();
        if (!m_dragging && std::abs(dx) > kDragThreshold && maxOffset() > 0) {
            m_dragging = true;
            // A drag that starts on an item scrolls the strip instead of tapping it.
            if (auto *button = qobject_cast<QAbstractButton *>(watched))
                button->setDown(false);
        }
        if (m_dragging) {
            m_animation->stop();
            m_target = std::clamp(m_pressOffset - dx, minOffset(), maxOffset());
            applyOffset(m_target);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
