/*
 * Turns the rows of five pickers into a weight text and a record time. The constructor builds all
 * the widgets and wires the pickers to pickRow, which stores each row in a member and, for the
 * day, hour and minute, rebuilds m_chosen and the time label through updateTimeLabel. Saving reads
 * those members, not the pickers. openOn may then move the weight rows and remembers where they
 * stopped, so that saving can tell an untouched weight. layoutBody works from m_hiddenTop and
 * m_hiddenHeight, which stay 0 until editTimeButton opens the panel.
 */
#include "record/weight/recordWeightView.h"

#include "core/Clock.h"
#include "core/JXDateUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/Theme.h"
#include "platform/ui/WheelPicker.h"
#include "record/sheets/SheetValues.h"
#include "record/weight/WeightApi.h"
#include "record/weight/WeightPickerRow.h"
#include "record/weight/WeightRecordDates.h"

#include <QLabel>
#include <QPointer>

namespace {
constexpr int kBodyHeight = 390;
constexpr int kOpenBodyHeight = 516;
constexpr int kTimeRowTop = 56;
constexpr int kTimeRowHeight = 48;

// Zero-padded numbers from 0 up: twoDigits(24) gives "00" to "23", so a row's index is the hour or
// minute itself.
QStringList twoDigits(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return list;
}
} // namespace

recordWeightView::recordWeightView(const QRect &frame, const QString &timeStr, QWidget *parent)
    : WeightSheetBase(frame, QStringLiteral("记录体重"), kBodyHeight, parent), m_beginDate(timeStr)
{
    const QDateTime now = Clock::shared().now();
    // Built from the same instant as the time shown below, so the list and the label cannot fall
    // on different days.
    m_days = WeightRecordDates::dayList(m_beginDate, now);

    m_timeCaption = PlainLabel::make(body(), Fonts::regular(15), Theme::color(Theme::Colour::TextMuted),
                                     QStringLiteral("测量时间"));
    m_timeLabel = PlainLabel::make(body(), Fonts::medium(17), Theme::color(Theme::Colour::TextPrimary), {},
                                   Qt::AlignRight | Qt::AlignVCenter);
    // The present minute, held with its year: saving after midnight still sends the day shown.
    const QTimeZone zone = Clock::shared().timeZone();
    const QDateTime local = now.toTimeZone(zone);
    // Taken from the clock, not from the picker rows. Until a day, hour or minute row is picked,
    // this is the time that gets saved.
    m_chosen = QDateTime(local.date(), QTime(local.time().hour(), local.time().minute()), zone);
    m_timeLabel->setText(JXDateUtils::formatDate(m_chosen, QStringLiteral("MM-dd HH:mm"), zone));
    m_editTime = new Button(body());
    m_editTime->setTitle(QStringLiteral("修改"));
    m_editTime->setTitleColor(Theme::color(Theme::Colour::Brand));
    m_editTime->setFont(Fonts::regular(13));
    m_editTime->setBorder(1, Theme::color(Theme::Colour::Brand));
    m_editTime->setCornerRadius(12);
    connect(m_editTime, &QAbstractButton::clicked, this, &recordWeightView::editTimeButton);
    m_line = new QWidget(body());
    m_line->setAttribute(Qt::WA_StyledBackground);
    m_line->setStyleSheet(QStringLiteral("background:%1;").arg(Theme::hex(Theme::Colour::Hairline)));

    m_hidden = new QWidget(body());
    // The name limits the style rule to the panel; a bare background rule would also reach the
    // pickers inside it.
    m_hidden->setObjectName(QStringLiteral("timePanel"));
    m_hidden->setAttribute(Qt::WA_StyledBackground);
    m_hidden->setStyleSheet(QStringLiteral("#timePanel{background:%1;border-radius:10px;}")
                                .arg(Theme::hex(Theme::Colour::FieldBackground)));
    QStringList dayRows;
    for (const QDateTime &day : std::as_const(m_days))
        dayRows << JXDateUtils::stringFromDate(day);
    m_day = makePicker(dayRows, 90, QStringLiteral("日期"), m_hidden);
    m_hour = makePicker(hourArray(), 60, QStringLiteral("小时"), m_hidden);
    m_min = makePicker(minArray(), 60, QStringLiteral("分钟"), m_hidden);
    m_colon = new QLabel(QStringLiteral(":"), m_hidden);
    m_colon->setAlignment(Qt::AlignCenter);
    m_colon->setFont(Fonts::medium(22));
    m_colon->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(Theme::hex(Theme::Colour::Brand)));
    m_hidden->hide();

    m_weightRow = new WeightPickerRow(QStringLiteral("体重"), QStringLiteral("体重"), body());
    m_kg = m_weightRow->kilograms();
    m_tenth = m_weightRow->tenths();

    // One handler serves all five; the captured pointer tells pickRow which wheel moved.
    for (WheelPicker *picker : {m_day, m_hour, m_min, m_kg, m_tenth})
        connect(picker, &WheelPicker::rowPicked, this, [this, picker](int row) { pickRow(picker, row); });
    // Today is the last day of the list; an empty list never happens (today is always offered).
    m_dayRow = std::max(0, int(m_days.size()) - 1);
    m_day->setCurrentRow(m_dayRow);
    // Row 30 is the default 60 kg, since the kilogram rows start at 30 kg.
    m_kg->setCurrentRow(m_kgRow);

    connect(saveButtonWidget(), &QAbstractButton::clicked, this, &recordWeightView::saveButtonclick);
    // Drops the click connections this sheet already has on the close button, so closeButtonCLICK
    // is the one slot here that answers it. It has to come before the connect below, which it
    // would otherwise remove as well.
    disconnect(closeButtonWidget(), &QAbstractButton::clicked, this, nullptr);
    connect(closeButtonWidget(), &QAbstractButton::clicked, this, &recordWeightView::closeButtonCLICK);
    // Last, because layoutBody needs all the children made above.
    layoutSheet();
}

QList<QDateTime> recordWeightView::getDatesWithStartDate(const QString &startDate, const QString &endDate)
{
    return WeightRecordDates::getDatesWithStartDate(startDate, endDate);
}

// Built on first use and shared by all sheets; being static, the list outlives any reference
// handed out.
const QStringList &recordWeightView::hourArray() const
{
    static const QStringList hours = twoDigits(24);
    return hours;
}

const QStringList &recordWeightView::minArray() const
{
    static const QStringList minutes = twoDigits(60);
    return minutes;
}

// The one way a row gets into the members, for the wheels' signals and for openOn alike. An empty
// picker is ignored, as it has no row to read back.
void recordWeightView::pickRow(WheelPicker *picker, int row)
{
    if (!picker || picker->rowCount() == 0)
        return;
    if (picker->currentRow() != row)
        picker->setCurrentRow(row);
    row = picker->currentRow(); // clamped to the list
    if (picker == m_kg) {
        m_kgRow = row;
    } else if (picker == m_tenth) {
        m_tenthRow = row;
    } else {
        if (picker == m_day)
            m_dayRow = row;
        else if (picker == m_hour)
            m_hourRow = row;
        else if (picker == m_min)
            m_minRow = row;
        // The time is rebuilt from all three rows together, whichever of them moved.
        updateTimeLabel();
    }
}

// Text that weightRows cannot read leaves the wheels and the opened rows as they were. Here kg and
// tenth hold row numbers, not weights: "80.0" stands on rows 50 and 0.
void recordWeightView::openOn(const QString &weight)
{
    int kg = 0;
    int tenth = 0;
    if (!SheetValues::weightRows(weight, &kg, &tenth))
        return;
    pickRow(m_kg, kg);
    pickRow(m_tenth, tenth);
    // Copied from the members after pickRow, not from the parsed rows, so the check in
    // saveButtonclick still matches if a row was clamped.
    m_openedKgRow = m_kgRow;
    m_openedTenthRow = m_tenthRow;
    m_openedWeight = weight.trimmed();
}

void recordWeightView::updateTimeLabel()
{
    // Guards the lookup below; with no such day, the time and label keep their last value.
    if (m_dayRow < 0 || m_dayRow >= m_days.size())
        return;
    const QDateTime &day = m_days.at(m_dayRow);
    // Date and zone come from the list entry, which carries the year the label leaves out. Hour
    // row 9 and minute row 5 give 09:05.
    m_chosen = QDateTime(day.date(), QTime(m_hourRow, m_minRow), day.timeZone());
    m_timeLabel->setText(
        QStringLiteral("%1 %2:%3")
            .arg(JXDateUtils::stringFromDate(day), hourArray().value(m_hourRow), minArray().value(m_minRow)));
}

void recordWeightView::saveButtonclick()
{
    // Compares rows, so a wheel moved away and back still counts as untouched. Without a
    // successful openOn the opened rows are -1, which no picked row equals, and the text is made
    // from the rows.
    const bool untouched = m_kgRow == m_openedKgRow && m_tenthRow == m_openedTenthRow;
    const QString weight = untouched ? m_openedWeight : SheetValues::weightText(m_kgRow, m_tenthRow);
    const QString recordAt = WeightRecordDates::recordAt(m_chosen);
    // The lambda holds copies of both texts, so a wheel turned after this point cannot change what
    // is sent.
    saveAndClose(
        [this, weight, recordAt](Finish finish) { WeightApi::addWeight(weight, recordAt, this, std::move(finish)); },
        [this] {
            // Calling an empty std::function throws, and the block is optional.
            if (erecordWeightViewBlock)
                erecordWeightViewBlock();
        });
}

void recordWeightView::editTimeButton()
{
    // Both values are set before setBodyHeight, so a layout made for the taller body already finds
    // the panel open. Clicking again sets the same values.
    m_hiddenTop = 12;
    m_hiddenHeight = 120;
    m_hidden->show();
    setBodyHeight(kOpenBodyHeight);
}

void recordWeightView::closeButtonCLICK()
{
    removeSheet();
}

void recordWeightView::layoutBody()
{
    // m_weightRow is the last child the constructor makes, so once it is set the others exist too.
    if (!m_weightRow)
        return;
    const int w = width();
    m_timeCaption->setGeometry(24, kTimeRowTop, 100, kTimeRowHeight);
    m_editTime->setGeometry(w - 24 - 48, kTimeRowTop + 12, 48, 24);
    m_timeLabel->setGeometry(w - 24 - 48 - 8 - 160, kTimeRowTop, 160, kTimeRowHeight);
    m_line->setGeometry(24, kTimeRowTop + kTimeRowHeight, w - 48, 1);
    const int panelTop = kTimeRowTop + kTimeRowHeight + m_hiddenTop;
    m_hidden->setGeometry(24, panelTop, w - 48, m_hiddenHeight);
    // Day, hour and minute wheels with two 16-pixel gaps, 242 in all; the offsets 106, 166 and 182
    // below follow from these widths, and the colon fills the second gap. On a sheet 375 wide the
    // panel is 327 and left is 42.
    const int group = 90 + 16 + 60 + 16 + 60;
    const int left = (m_hidden->width() - group) / 2;
    m_day->setGeometry(left, 0, 90, m_hiddenHeight);
    m_hour->setGeometry(left + 106, 0, 60, m_hiddenHeight);
    m_colon->setGeometry(left + 166, m_hiddenHeight / 2 - 16, 16, 30);
    m_min->setGeometry(left + 182, 0, 60, m_hiddenHeight);
    // The weight row sits under the panel: its top is 104 + 0 + 0 + 8 = 112 while closed and 104 +
    // 12 + 120 + 8 = 244 once open.
    m_weightRow->setGeometry(0, panelTop + m_hiddenHeight + 8, w, 35 * 5);
}
