/*
 * Turns instants into date texts and date texts back into instants, in the device's zone or in
 * Asia/Shanghai. Writing goes through formatDate and reading through parseDate; both pass their
 * Unicode pattern through qtPattern, so a change there affects reading and writing alike. The
 * conversionDate functions chain the two by way of convert, which picks the input layout from the
 * punctuation of the text. An invalid date or an instant out of range ends as an empty text, an
 * invalid date or "0", not as an error. Apart from a zone and a regular expression built once,
 * nothing is kept between calls.
 */
#include "core/JXDateUtils.h"

#include "core/Clock.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <limits>

namespace {
QString deviceFormat(const QDateTime &date, const char *pattern)
{
    return JXDateUtils::formatDate(date, QString::fromLatin1(pattern), Clock::shared().timeZone());
}

// The layout is chosen by punctuation alone, and parseDate then has to match the whole text.
// "2024-03-05 07:08" has no point and splits at its colon into two parts, so it is read with
// minutes; a second colon adds seconds. The point is tested first because a text with milliseconds
// contains colons too.
QString convert(const QString &text, const char *outputPattern)
{
    if (text.isEmpty())
        return QString(QLatin1String(""));
    QString reading;
    if (text.contains(QLatin1Char('.')))
        reading = QStringLiteral("yyyy-MM-dd HH:mm:ss.SSS");
    else if (text.contains(QLatin1Char(':')))
        reading = text.split(QLatin1Char(':')).size() == 2 ? QStringLiteral("yyyy-MM-dd HH:mm")
                                                           : QStringLiteral("yyyy-MM-dd HH:mm:ss");
    else
        reading = QStringLiteral("yyyy-MM-dd");
    // One zone serves both reading and writing, so the device's zone has no influence on the
    // result.
    const QTimeZone zone = JXDateUtils::shanghai();
    const QDateTime date = JXDateUtils::parseDate(text, reading, zone);
    if (!date.isValid())
        return QString(QLatin1String(""));
    return JXDateUtils::formatDate(date, QString::fromLatin1(outputPattern), zone);
}

// The leading decimal number of a text (" 12.5abc" gives 12.5); 0 when there is none.
double leadingDouble(const QString &text)
{
    // Anchored at the start but not at the end, so trailing text is ignored; "12e" gives 12
    // because an exponent without digits is left out of the match.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(match.captured(1), &ok);
    // A number too large for a double, such as "1e999", clears ok and counts as 0.
    return ok ? value : 0.0;
}
} // namespace

QTimeZone JXDateUtils::shanghai()
{
    static const QTimeZone zone("Asia/Shanghai");
    // Without the tz database the fixed offset is exact: UTC+8 has no daylight saving.
    return zone.isValid() ? zone : QTimeZone(8 * 3600);
}

// Walks the pattern once, sending fields straight to the output and collecting everything else in
// pending. Literals must be quoted because Qt would take a bare t or z as a field. For example
// "yyyy年MM" becomes "yyyy'年'MM".
QString JXDateUtils::qtPattern(const QString &unicodePattern)
{
    QString out;
    const qsizetype n = unicodePattern.size();
    qsizetype i = 0;
    // Neighbouring literals go out as one quoted run: Qt reads '' between two runs as a quote.
    QString pending;
    const auto literal = [&pending](const QString &text) { pending += text; };
    const auto flush = [&out, &pending] {
        if (pending.isEmpty())
            return;
        pending.replace(QLatin1Char('\''), QLatin1String("''"));
        out += QLatin1Char('\'') + pending + QLatin1Char('\'');
        pending.clear();
    };
    while (i < n) {
        const QChar c = unicodePattern[i];
        if (c == QLatin1Char('\'')) {
            // Quoted literal; '' is a single quote.
            qsizetype j = i + 1;
            QString text;
            // Stops at the closing quote, or at the end of the pattern when the quote is left
            // open; the rest of the pattern is then literal.
            while (j < n) {
                if (unicodePattern[j] == QLatin1Char('\'')) {
                    if (j + 1 < n && unicodePattern[j + 1] == QLatin1Char('\'')) {
                        text += QLatin1Char('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += unicodePattern[j++];
            }
            // Nothing between the quotes means the pair '' outside a quoted run, which stands for
            // one quote character.
            if (text.isEmpty() && j == i + 1)
                text = QStringLiteral("'");
            literal(text);
            i = j + 1;
            continue;
        }
        // The ASCII limit keeps letters such as 年 out of the field switch; isLetter accepts them
        // as well.
        if (!c.isLetter() || c.unicode() > 0x7F) {
            literal(QString(c));
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && unicodePattern[i + run] == c)
            ++run;
        const char letter = char(c.unicode());
        // Waiting literals have to go out before a field, or they would land behind it. This list
        // must name the same letters as the cases below that write to out.
        if (QByteArrayView("yYuMLdHhmsSEa").contains(letter))
            flush();
        switch (letter) {
        case 'y':
        case 'Y': // the week-based year is never wanted: use the calendar year
        case 'u':
            out += run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            break;
        case 'M':
        case 'L':
            // Runs are capped at the longest form Qt knows, since it would read the surplus
            // letters as a further field.
            out += QString(qMin<qsizetype>(run, 4), QLatin1Char('M'));
            break;
        case 'd':
            out += QString(qMin<qsizetype>(run, 2), QLatin1Char('d'));
            break;
        case 'H':
        case 'h':
        case 'm':
        case 's':
            out += QString(qMin<qsizetype>(run, 2), c);
            break;
        case 'S':
            out += run >= 3 ? QStringLiteral("zzz") : QStringLiteral("z");
            break;
        case 'E':
            out += run >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd");
            break;
        case 'a':
            // AP also switches Qt's h and hh to the 12-hour clock.
            out += QStringLiteral("AP");
            break;
        default:
            literal(QString(run, c));
            break;
        }
        i += run;
    }
    flush();
    return out;
}

// The instant stays the same and only its zone changes before writing: 1970-01-01 00:00 UTC is
// written as 08:00 for Asia/Shanghai.
QString JXDateUtils::formatDate(const QDateTime &date, const QString &unicodePattern, const QTimeZone &zone)
{
    if (!date.isValid())
        return QString(QLatin1String(""));
    return date.toTimeZone(zone).toString(qtPattern(unicodePattern));
}

QDateTime JXDateUtils::parseDate(const QString &text, const QString &unicodePattern, const QTimeZone &zone)
{
    // Read the fields in UTC, which has no gaps, so no zone of the machine can drop or move a wall
    // time; then place them in the zone.
    const QDateTime wall =
        QDateTime::fromString(text + QLatin1String(" UTC"), qtPattern(unicodePattern) + QLatin1String(" t"));
    if (!wall.isValid())
        return QDateTime();
    // Only the date and time fields are carried over, not the UTC offset: "2024-03-05 07:08" read
    // for Asia/Shanghai is the instant 2024-03-04 23:08 UTC.
    return QDateTime(wall.date(), wall.time(), zone);
}

QString JXDateUtils::getYYYYMMDDCurrentTime()
{
    return deviceFormat(Clock::shared().now(), "yyyy-MM-dd");
}

QString JXDateUtils::getCurrentTimes()
{
    return deviceFormat(Clock::shared().now(), "yyyy-MM-dd HH:mm:ss");
}

QString JXDateUtils::stringFromDate(const QDateTime &date)
{
    return deviceFormat(date, "MM-dd");
}

QString JXDateUtils::CXstringFromDate(const QDateTime &date)
{
    return deviceFormat(date, "yyyy-MM-dd HH:mm");
}

// The whole text must match, so one that also has seconds gives an invalid date.
QDateTime JXDateUtils::CXdateFromString(const QString &text)
{
    return parseDate(text, QStringLiteral("yyyy-MM-dd HH:mm"), Clock::shared().timeZone());
}

QDateTime JXDateUtils::dateFromString(const QString &text)
{
    return parseDate(text, QStringLiteral("yyyy-MM-dd"), Clock::shared().timeZone());
}

QDateTime JXDateUtils::getDate(const QDateTime &date, qint64 afterTime)
{
    if (!date.isValid())
        return QDateTime();
    // Hours are fixed lengths of time, so this is plain arithmetic on the instant; a count that
    // would overflow gives no date rather than a wrapped one.
    qint64 seconds = 0;
    if (__builtin_mul_overflow(afterTime, qint64(3600), &seconds))
        return QDateTime();
    qint64 target = 0;
    if (__builtin_add_overflow(date.toSecsSinceEpoch(), seconds, &target))
        return QDateTime();
    const QDateTime moved = date.addSecs(seconds);
    // addSecs counts in milliseconds inside, so a number of seconds that fits in 64 bits can still
    // leave its range. Comparing with the separately computed target catches that.
    return moved.isValid() && moved.toSecsSinceEpoch() == target ? moved : QDateTime();
}

// The text is taken as device time, so the same text gives different seconds in different zones.
QString JXDateUtils::getTimeStrWithString(const QString &text)
{
    const QDateTime date = CXdateFromString(text);
    if (!date.isValid())
        return QStringLiteral("0");
    return QString::number(date.toSecsSinceEpoch());
}

// Text without a leading number counts as 0 and therefore shows the epoch, not an empty text.
QString JXDateUtils::getTimeFromTimesTamp(const QString &seconds)
{
    return getTimeFromTimesTamp(leadingDouble(seconds));
}

QString JXDateUtils::getTimeFromTimesTamp(double seconds)
{
    // Converting NaN, infinity or a huge double to qint64 is undefined. At the limit, 1e14 seconds
    // make 1e17 milliseconds, well inside the 64-bit range.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e14)
        return QString(QLatin1String(""));
    // floor rounds towards the earlier instant before 1970 as well: -0.0005 seconds become -1
    // millisecond, where a plain cast would give 0.
    const QDateTime date =
        QDateTime::fromMSecsSinceEpoch(qint64(std::floor(seconds * 1000.0)), Clock::shared().timeZone());
    return deviceFormat(date, "yyyy-MM-dd HH:mm");
}

QString JXDateUtils::timestampSwitchTime(qint64 timestamp, const QString &andFormatter)
{
    // The same bound as for the double version, tested before the seconds are turned into a
    // QDateTime.
    if (timestamp > qint64(1e14) || timestamp < -qint64(1e14))
        return QString(QLatin1String(""));
    return formatDate(QDateTime::fromSecsSinceEpoch(timestamp, shanghai()), andFormatter, shanghai());
}

QString JXDateUtils::conversionDate_YYYYMMDD(const QString &text)
{
    return convert(text, "yyyy-MM-dd");
}

// A text without a time is read as midnight, so "2024-03-05" gives "2024-03-05 00:00".
QString JXDateUtils::conversionDate_YYYYMMDDhhmm(const QString &text)
{
    return convert(text, "yyyy-MM-dd HH:mm");
}

QString JXDateUtils::conversionDate_YYYYMMDDhhmmss(const QString &text)
{
    return convert(text, "yyyy-MM-dd HH:mm:ss");
}

// Parts missing from the output pattern are cut, not rounded: "2024-03-05 07:08:59" gives "03-05
// 07:08".
QString JXDateUtils::conversionDate_MMDDHHMM(const QString &text)
{
    return convert(text, "MM-dd HH:mm");
}

QString JXDateUtils::conversionDate_MMDD(const QString &text)
{
    return convert(text, "MM-dd");
}
