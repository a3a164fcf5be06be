/*
 * Builds the card shared by the eating-window rows and ties its wheels and labels to an
 * EatingWindow. Data comes in through setdict() or restoreWindow(), which turn the wheels and
 * refresh the labels. A wheel pick travels the other way: the window model is changed first, then
 * the labels are redrawn and the block is told. The model decides whether a pick counts, and the
 * widgets only mirror it.
 */
#include "plan/detail/EatingWindowCell.h"

#include "plan/detail/PlanStyle.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WheelPicker.h"

#include <QLabel>

// The labels for explanation, start and end stay blank until setdict() runs. timesTop places the
// two time boxes within the card, so a derived row can choose how much room is left above them.
EatingWindowCell::EatingWindowCell(EatingWindow::Kind kind, int rowHeight, int timesTop, QWidget *parent)
    : PlanRowCell(rowHeight, parent), m_window(kind)
{
    QWidget *card = cardView();
    const int w = cardWidth();
    PlanStyle::sectionTitle(card, QStringLiteral("进食时间"));
    subLabel = PlainLabel::make(card, Fonts::regular(13), Theme::color(Theme::Colour::TextSecondary));
    subLabel->setGeometry(16, 46, w - 32, 36);
    subLabel->setWordWrap(true);
    subLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *caption = PlainLabel::make(card, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary),
                                     QStringLiteral("选择开始进食的时间"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(0, 86, w, 16);

    const auto makeWheel = [card](const QStringList &rows, const QString &name) {
        auto *wheel = new WheelPicker(card);
        wheel->setRows(rows);
        wheel->setRowHeight(30);
        wheel->setSelectedStyle(Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary));
        wheel->setNormalStyle(Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary));
        wheel->setAccessibleName(name);
        return wheel;
    };
    // Rows are in numeric order from zero, so a row index is also the hour or minute it stands
    // for.
    onePicker = makeWheel(EatingWindow::Marray(), QStringLiteral("开始进食的小时"));
    twoPiceker = makeWheel(EatingWindow::Sarray(), QStringLiteral("开始进食的分钟"));
    const int wheelTop = 104;
    onePicker->setGeometry(w / 2 - 100, wheelTop, 90, 90);
    twoPiceker->setGeometry(w / 2 + 10, wheelTop, 90, 90);
    auto *colon =
        PlainLabel::make(card, Fonts::medium(18), Theme::color(Theme::Colour::TextPrimary), QStringLiteral(":"));
    colon->setAlignment(Qt::AlignCenter);
    colon->setGeometry(w / 2 - 10, wheelTop, 20, 90);
    connect(onePicker, &WheelPicker::rowPicked, this, [this](int row) { pickerViewDidSelectRow(onePicker, row); });
    connect(twoPiceker, &WheelPicker::rowPicked, this, [this](int row) { pickerViewDidSelectRow(twoPiceker, row); });

    // Two equal boxes fill the card between 16 px margins with a 10 px gap. A 343 px card gives
    // 301 / 2 = 150 each, with the second box at x = 176.
    const int half = (w - 32 - 10) / 2;
    struct Box
    {
        QString caption;
        // Points at the member to fill, so that one loop creates both boxes and still sets
        // startLabel and endLabel.
        QLabel **value;
        int x;
    };
    const Box boxes[] = {{QStringLiteral("开始进食"), &startLabel, 16},
                         {QStringLiteral("结束进食"), &endLabel, 16 + half + 10}};
    for (const Box &box : boxes) {
        auto *panel = new QWidget(card);
        // The style below selects by this name, which keeps the tint and rounded corners off the
        // labels inside the panel.
        panel->setObjectName(QStringLiteral("timeBox"));
        panel->setAttribute(Qt::WA_StyledBackground, true);
        panel->setStyleSheet(QStringLiteral("#timeBox { background: %1; border-radius: 10px; }")
                                 .arg(Theme::hex(Theme::Colour::BrandTint)));
        panel->setGeometry(box.x, timesTop, half, 58);
        auto *name =
            PlainLabel::make(panel, Fonts::regular(12), Theme::color(Theme::Colour::TextSecondary), box.caption);
        name->setAlignment(Qt::AlignCenter);
        name->setGeometry(0, 8, half, 16);
        auto *value = PlainLabel::make(panel, Fonts::medium(14), Theme::color(Theme::Colour::TextDark));
        value->setAlignment(Qt::AlignCenter);
        value->setGeometry(0, 28, half, 22);
        *box.value = value;
    }
}

void EatingWindowCell::setdict(const QJsonObject &dict)
{
    // The model has to be loaded first, because the text, wheels and labels below are all read
    // back from it.
    m_window.setdict(dict);
    subLabel->setText(m_window.content());
    turnWheelsToStart();
    showWindow();
}

void EatingWindowCell::restoreWindow(const QString &start, const QString &end, const QString &lengthText)
{
    // Only start, end and length are put back; the explanation text stays as setdict() left it, so
    // call that first.
    m_window.restore(start, end, lengthText);
    turnWheelsToStart();
    showWindow();
}

void EatingWindowCell::turnWheelsToStart()
{
    // The wheels show the start, so every hour and minute can be picked by moving to it.
    const QString start = m_window.startText();
    // With an unparsable start the wheels stay where they are, and picks on them are refused by
    // the model.
    if (EatingWindow::isWindowTime(start)) {
        // For "2024-05-01 08:30" the two digits at offset 11 are "08", which is row 8.
        onePicker->setCurrentRow(EatingWindow::Marray().indexOf(start.mid(11, 2)));
        twoPiceker->setCurrentRow(EatingWindow::Sarray().indexOf(start.mid(14, 2)));
    }
}

void EatingWindowCell::pickerViewDidSelectRow(WheelPicker *picker, int row)
{
    if (picker == onePicker)
        changed(m_window.pickHour(row));
    else if (picker == twoPiceker)
        changed(m_window.pickMinute(row));
}

void EatingWindowCell::changed(bool didChange)
{
    // A refused pick neither redraws nor reports.
    if (!didChange)
        return;
    showWindow();
    // Runs after the labels are up to date, and is skipped while no block has been set.
    if (m_block)
        m_block(m_window.startText(), m_window.endText(), m_window.lengthText());
}

void EatingWindowCell::showWindow()
{
    startLabel->setText(m_window.startText());
    endLabel->setText(m_window.endText());
}
