/*
 * Fills a card with the weights of a reply and places a marker above a progress bar. setDict and
 * clear both write the texts, record the marker's position in m_progressX and m_centerX, and then
 * call placeMarker. resizeEvent calls placeMarker again, so the two fields must hold a valid
 * position at all times, even before the first reply.
 */
#include "record/weight/weightOneView.h"

#include "core/JXDictionaryAccessors.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Theme.h"
#include "record/weight/WeightMarkerView.h"
#include "record/weight/WeightProgressBar.h"
#include "record/weight/WeightProgressModel.h"

#include <QLabel>

#include <cmath>

namespace {
} // namespace

weightOneView::weightOneView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("weightOneView"));
    // A QWidget subclass with no paintEvent of its own does not draw its style sheet background
    // without this.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#weightOneView{background:%1;border-radius:12px;}").arg(Theme::hex(Theme::Colour::White)));

    m_initialCaption = PlainLabel::make(this, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary));
    m_initialCaption->setText(QStringLiteral("初始体重"));
    m_targetCaption = PlainLabel::make(this, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary), {},
                                       Qt::AlignRight | Qt::AlignVCenter);
    m_targetCaption->setText(QStringLiteral("目标体重"));
    m_initial = PlainLabel::make(this, Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary));
    m_target = PlainLabel::make(this, Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary), {},
                                Qt::AlignRight | Qt::AlignVCenter);
    m_initial->setText(QStringLiteral("--kg"));
    m_target->setText(QStringLiteral("--kg"));

    auto *marker = new WeightMarkerView(this);
    m_marker = marker;
    // The current weight's label belongs to the marker and travels with it, so resizeEvent does
    // not place it.
    m_current = marker->label();
    m_current->setText(QStringLiteral("--kg"));
    m_bar = new WeightProgressBar(this);
    m_disparity = PlainLabel::make(this, Fonts::medium(15), Theme::color(Theme::Colour::Brand));
    m_sub = PlainLabel::make(this, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary));
    m_sub->setWordWrap(true);
    m_sub->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Comes after the children are made, because resizeEvent uses them without checking for null.
    setGeometry(frame);
}

void weightOneView::setDict(const QJsonObject &dict)
{
    // A figure the user never gave comes empty or not at all: it shows as unknown, not as a bare unit.
    const auto weight = [&dict](const char *key) {
        const QString value = stringForKey(dict, key).trimmed();
        // "72.5" becomes "72.5kg"; a missing, empty or blank value becomes "--kg".
        return (value.isEmpty() ? QStringLiteral("--") : value) + QStringLiteral("kg");
    };
    m_initial->setText(weight("initial_weight"));
    m_current->setText(weight("current_weight"));
    m_target->setText(weight("target_weight"));

    // Offsets are worked out from the screen's width, not the card's, so a later resize puts the
    // marker back at the same x.
    const WeightProgressModel model = WeightProgressModel::fromReply(dict, ScreenMetrics::width());
    switch (model.marker()) {
    case WeightProgressModel::Marker::Left:
    case WeightProgressModel::Marker::Right:
        m_progressX = model.progressX();
        // A negative centre hands placement back to m_progressX; without this, a centre left by an
        // earlier reply would still win in placeMarker.
        m_centerX = -1.0;
        break;
    case WeightProgressModel::Marker::Middle:
        m_centerX = model.centerX();
        break;
    }
    placeMarker();
    m_bar->setProgress(model.barValue());
    m_sub->setText(stringForKey(dict, "content"));
    m_disparity->setText(stringForKey(dict, "progressNum"));
}

void weightOneView::clear()
{
    for (QLabel *label : {m_initial, m_current, m_target})
        label->setText(QStringLiteral("--kg"));
    m_progressX = 0.0;
    // Needed as well as the zero offset, since a centre of 0 or more takes precedence.
    m_centerX = -1.0;
    placeMarker();
    m_bar->setProgress(0);
    m_sub->clear();
    m_disparity->clear();
}

void weightOneView::placeMarker()
{
    const int w = WeightProgressModel::kMarkerWidth;
    const int h = WeightMarkerView::kBubbleHeight + WeightMarkerView::kPointerHeight;
    // A centre of exactly 0 counts as set. Half the marker's width turns the centre into a left
    // edge, and 2.0 keeps the half pixel of an odd width until lround.
    const double x = m_centerX >= 0 ? m_centerX - w / 2.0 : m_progressX;
    // The marker's lower edge lands at 118 - 4 = 114, four pixels above the bar, whatever its
    // height.
    m_marker->setGeometry(int(std::lround(x)), kBarTop - h - 4, w, h);
}

void weightOneView::resizeEvent(QResizeEvent *)
{
    const int w = width();
    m_initialCaption->setGeometry(16, 14, 120, 18);
    m_targetCaption->setGeometry(w - 16 - 120, 14, 120, 18);
    m_initial->setGeometry(16, 34, 150, 26);
    m_target->setGeometry(w - 16 - 150, 34, 150, 26);
    m_bar->setGeometry(12, kBarTop, w - 24, 10);
    placeMarker();
    m_disparity->setGeometry(16, 140, w - 32, 22);
    m_sub->setGeometry(16, 164, w - 32, 32);
}
