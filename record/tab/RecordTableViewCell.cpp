/*
 * Turns one string map into a row of the record tab. setDict fills the widgets and then runs the
 * layout again, because the places of title and sub-text depend on whether the bar is hidden and
 * the sub-text empty. The bar's share arrives separately through setProgress, and a tap leaves
 * through the public callback.
 */
#include "record/tab/RecordTableViewCell.h"

#include "core/ui/UIColorHex.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "record/tab/RecordProgressBar.h"

#include <QLabel>

RecordTableViewCell::RecordTableViewCell(QWidget *parent) : QWidget(parent)
{
    m_icon = new ImageView(this);
    m_icon->setContentMode(ImageView::ContentMode::AspectFit);
    m_title = PlainLabel::make(this, Fonts::medium(16), Theme::color(Theme::Colour::TextPrimary));
    m_sub = PlainLabel::make(this, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary));
    m_progress = new RecordProgressBar(this);
    m_right = new Button(this);
    connect(m_right, &QAbstractButton::clicked, this, &RecordTableViewCell::rightButtonClick);
}

// Leaves the bar's share alone, so a row filled again keeps the old share until setProgress is
// called.
void RecordTableViewCell::setDict(const RecordRows::Row &dict)
{
    m_icon->setImageNamed(dict.value(QStringLiteral("image")));
    m_title->setText(dict.value(QStringLiteral("title")));
    m_sub->setText(dict.value(QStringLiteral("subLable")));
    m_right->setImage(dict.value(QStringLiteral("rightImage")));
    const bool add = dict.value(QStringLiteral("rightImage")) == QLatin1String("record_add");
    m_right->setAccessibleName(add ? QStringLiteral("添加") + dict.value(QStringLiteral("title"))
                                   : QStringLiteral("打开") + dict.value(QStringLiteral("title")));
    // Just the exact text "1" hides the bar; other text shows it.
    const bool hidden = dict.value(QStringLiteral("ishideen")) == QLatin1String("1");
    m_progress->setVisible(!hidden);
    if (!hidden) {
        m_progress->setTrackColor(colorWithHexString(dict.value(QStringLiteral("backcolor"))));
        m_progress->setTintColor(colorWithHexString(dict.value(QStringLiteral("tincolor"))));
    }
    // A new fill need not change the size, so Qt would send no resize event. The handler doesn't
    // read its event, which is why null will do.
    resizeEvent(nullptr);
}

void RecordTableViewCell::setProgress(double progress)
{
    m_progress->setProgress(progress);
}

void RecordTableViewCell::rightButtonClick()
{
    // Calling an empty std::function throws, so a row without a handler ignores the tap.
    if (RecordTableViewCellbuttonClick)
        RecordTableViewCellbuttonClick(m_right->tag());
}

void RecordTableViewCell::resizeEvent(QResizeEvent *)
{
    const int w = width();
    m_icon->setGeometry(16, 26, 48, 48);
    // isHidden reads the bar's own flag. isVisible would also be false while the row itself is not
    // yet shown, and the layout would then leave no room for the bar.
    const bool bar = !m_progress->isHidden();
    // A title alone (no subtitle, no bar) sits level with the icon.
    const int titleTop = bar ? 18 : (m_sub->text().isEmpty() ? 38 : 26);
    m_title->setGeometry(78, titleTop, w - 78 - 70, 24);
    m_sub->setGeometry(78, bar ? 44 : 52, w - 78 - 70, 20);
    m_progress->setGeometry(78, 72, w - 78 - 70, 8);
    m_right->setGeometry(w - 58, 31, 44, 44);
}
