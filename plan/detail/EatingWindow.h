#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The eating window of a day plan as its two rows show and change it: a start text and an end text
// ("yyyy-MM-dd HH:mm") and a length in hours. Fixed rows keep the service's length; adjustable rows
// let the user step it in whole hours within 1..23.
//
// The length reported (and sent) is the service's text as given, until the user steps it; only a
// value that cannot be a day's eating window (not a number, below 0, above 24) is reported empty.
// The end follows the start by the service's length, or, when that is unusable, by the span of the
// service's own start and end.
class EatingWindow final
{
public:
    enum class Kind { Fixed, Adjustable };

    explicit EatingWindow(Kind kind = Kind::Fixed) : m_kind(kind) {}

    // Takes the service's window (dietary_setting): start, end, explanation and length.
    void setdict(const QJsonObject &dietarySetting);
    // Puts back a window the user had picked on this same service window.
    void restore(const QString &start, const QString &end, const QString &lengthText);

    Kind kind() const { return m_kind; }
    const QJsonObject &dict() const { return m_dict; }
    QString startText() const { return m_start; }
    QString endText() const { return m_end; }
    QString content() const { return m_content; }
    // Whole hours of the window, as the stepper counts them (0 when unknown).
    int length() const;
    // The length as reported: the service's text, or the stepped hours.
    QString lengthText() const { return m_lengthText; }
    // The length for people: "8.5小时"; "--小时" when unknown.
    QString lengthLabel() const;

    // A pick on the hour or minute wheel; false (nothing changed, nothing to report) when the row
    // is out of range or the start is not a full "yyyy-MM-dd HH:mm" text.
    bool pickHour(int row);
    bool pickMinute(int row);
    // Length steps of the adjustable window, to the next whole hour; false at the limits and on a
    // fixed window.
    bool jianButton();
    bool jiabuTTON();

    // Wheel entries: "00".."23" and "00".."59".
    static const QStringList &Marray();
    static const QStringList &Sarray();

    // True when the text is a full, valid "yyyy-MM-dd HH:mm" time.
    static bool isWindowTime(const QString &text);
    // The start plus the given hours in the same format; "" when the start does not parse.
    static QString endFor(const QString &start, int hours);
    // Minutes of a service length text; -1 when it is not a usable length (0 to 24 hours).
    static int minutesOf(const QString &lengthText);

private:
    bool replaceAt(int position, const QString &twoDigits);
    bool stepTo(int hours);
    void recomputeEnd();

    Kind m_kind;
    QJsonObject m_dict;
    QString m_start;
    QString m_end;
    QString m_content;
    QString m_lengthText;
    int m_minutes = -1; // what the end follows the start by; -1: unknown, the end stays as given
};
