#include "platform/ui/Sheet.h"

#include "platform/ui/TransitionGuard.h"
#include "platform/ui/Window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

Sheet::Sheet(QWidget *parent, const QColor &dim) : QWidget(parent), m_dim(dim)
{
    setFocusPolicy(Qt::StrongFocus);
}

void Sheet::setDimColor(const QColor &dim)
{
    m_dim = dim;
    update();
}

void Sheet::setSpotlight(const QRectF &spot, qreal radius)
{
    m_spot = spot;
    m_spotRadius = radius;
    update();
}

void Sheet::present(QWidget *host)
{
    QWidget *target = host ? host : Window::keyWindow();
    if (!target)
        target = parentWidget();
    if (target && parentWidget() != target)
        setParent(target);
    if (target)
        setGeometry(target->rect());
    show();
    raise();
}

void Sheet::saveAndClose(std::function<void(Finish)> save, std::function<void()> done, CloseOrder order)
{
    if (m_saving || !save)
        return;
    m_saving = true;
    QPointer<Sheet> self(this);
    save([self, done = std::move(done), order](bool saved) {
        if (!self || !self->m_saving)
            return;
        self->m_saving = false;
        if (!saved)
            return;
        if (order == CloseOrder::BeforeDone) {
            self->closeSheet();
            if (done)
                done();
            return;
        }
        if (done)
            done();
        if (self)
            self->closeSheet();
    });
}

void Sheet::closeSheet()
{
    if (m_closed)
        return;
    m_closed = true;
    // What the sheet covered is uncovered at once, also on a host other than the window.
    TransitionGuard::holdFor(this);
    hide();
    deleteLater();
    emit closed();
}

void Sheet::dismiss()
{
    closeSheet();
}

void Sheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_spot.isEmpty()) {
        p.fillRect(rect(), m_dim);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath dim;
    dim.addRect(rect());
    QPainterPath hole;
    hole.addRoundedRect(m_spot, m_spotRadius, m_spotRadius);
    p.fillPath(dim.subtracted(hole), m_dim);
}

void Sheet::mousePressEvent(QMouseEvent *event)
{
    // The backdrop takes every press, so nothing under the sheet reacts.
    event->accept();
    if (!m_tapOutsideCloses || event->button() != Qt::LeftButton)
        return;
    if (m_content && m_content->geometry().contains(event->position().toPoint()))
        return;
    dismiss();
}

void Sheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Esc never reaches the screens under a sheet: it would go back a page behind it.
        event->accept();
        if (m_escapeCloses && !m_closed)
            dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Sheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QWidget *focus = window() ? window()->focusWidget() : nullptr;
    if (focus && focus != this && !isAncestorOf(focus))
        m_previousFocus = focus;
    setFocus(Qt::PopupFocusReason);
}

void Sheet::hideEvent(QHideEvent *event)
{
    // Here rather than in closeSheet: sheets that hide themselves hand the focus back too. Only a
    // sheet that still holds it does, so one closing under another leaves the top one alone.
    QWidget *focus = window() ? window()->focusWidget() : nullptr;
    const bool hadFocus = focus && (focus == this || isAncestorOf(focus));
    if (hadFocus && m_previousFocus && m_previousFocus->isVisible())
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    QWidget::hideEvent(event);
}
