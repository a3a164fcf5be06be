/*
 * Turns a date into the list of cells for its month, with leading blanks that put day 1 under its
 * weekday.
 */
#include "record/calendar/EBCalendarModel.h"

QDate EBCalendarModel::date() const
{
    if (isBlank())
        return {};
    return QDate(int(year), int(month), int(day));
}

int EBCalendarModel::weekday(const QDate &date)
{
    // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 7.
    return date.dayOfWeek() % 7 + 1;
}

QList<EBCalendarModel> EBCalendarModel::monthData(const QDate &anyDay, const QDate &today)
{
    QList<EBCalendarModel> models;
    if (!anyDay.isValid())
        return models;
    const QDate first(anyDay.year(), anyDay.month(), 1);
    // A month starting on a Wednesday (4) gets 3 blanks.
    const int blanks = weekday(first) - 1;
    for (int i = 0; i < blanks; ++i)
        models.append(EBCalendarModel());
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        EBCalendarModel model;
        model.year = first.year();
        model.month = first.month();
        model.day = d;
        model.today = model.date() == today;
        models.append(model);
    }
    return models;
}
