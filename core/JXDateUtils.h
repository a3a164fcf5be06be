#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// Class operations of JXUtils: date and time texts, seconds since 1970.
//
// Patterns are Unicode date patterns ("yyyy-MM-dd HH:mm:ss.SSS"), always with the calendar year.
// Texts are written and read in the device's time zone (Clock::shared().timeZone()) unless an
// operation names "Asia/Shanghai". "Now" comes from Clock::shared(). A text that does not match
// gives an invalid QDateTime (no date).
struct JXDateUtils
{
    static QString getYYYYMMDDCurrentTime();                // now as "yyyy-MM-dd"
    static QString getCurrentTimes();                       // now as "yyyy-MM-dd HH:mm:ss"
    static QString stringFromDate(const QDateTime &date);   // "MM-dd"
    static QString CXstringFromDate(const QDateTime &date); // "yyyy-MM-dd HH:mm"
    static QDateTime CXdateFromString(const QString &text); // read "yyyy-MM-dd HH:mm"
    static QDateTime dateFromString(const QString &text);   // read "yyyy-MM-dd" (local midnight)
    // The date plus a signed number of hours; invalid when the result is out of range.
    static QDateTime getDate(const QDateTime &date, qint64 afterTime);
    // Seconds since 1970 of a local "yyyy-MM-dd HH:mm", as text; "0" when it does not match.
    static QString getTimeStrWithString(const QString &text);
    // An instant given as seconds since 1970 (text or number, fraction allowed) as
    // "yyyy-MM-dd HH:mm".
    static QString getTimeFromTimesTamp(const QString &seconds);
    static QString getTimeFromTimesTamp(double seconds);
    // Seconds since 1970 in the given pattern, in "Asia/Shanghai".
    static QString timestampSwitchTime(qint64 timestamp, const QString &andFormatter);

    // A date text (with or without time, seconds, milliseconds) rewritten in one fixed pattern in
    // "Asia/Shanghai"; "" when it cannot be read.
    static QString conversionDate_YYYYMMDD(const QString &text);
    static QString conversionDate_YYYYMMDDhhmm(const QString &text);
    static QString conversionDate_YYYYMMDDhhmmss(const QString &text);
    static QString conversionDate_MMDDHHMM(const QString &text);
    static QString conversionDate_MMDD(const QString &text);

    // Helpers shared with NSDateCategory.
    static QString formatDate(const QDateTime &date, const QString &unicodePattern, const QTimeZone &zone);
    static QDateTime parseDate(const QString &text, const QString &unicodePattern, const QTimeZone &zone);
    // A Unicode date pattern in Qt's format language (quoted literals kept, unknown letters quoted).
    static QString qtPattern(const QString &unicodePattern);
    static QTimeZone shanghai();
};
