#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// The eating window of a day plan as its two rows show and change it: a start text and an end text
// ("yyyy-MM-dd HH:mm") and a length in hours. Fixed rows keep the service's length; adjustable rows
// let the user step it within 1..23.
class EatingWindow final
{
public:
    enum class Kind { Fixed, Adjustable };

    explicit EatingWindow(Kind kind = Kind::Fixed) : m_kind(kind) {}

    // Takes the service's window (dietary_setting): start, end, explanation and length.
    void setdict(const QJsonObject &dietarySetting);

    Kind kind() const { return m_kind; }
    const QJsonObject &dict() const { return m_dict; }
    QString startText() const { return m_start; }
    QString endText() const { return m_end; }
    QString content() const { return m_content; }
    int length() const { return m_length; }
    QString lengthText() const { return QString::number(m_length); }

    // A pick on the hour or minute wheel; false (nothing changed, nothing to report) when the row
    // is out of range or the start is not a full "yyyy-MM-dd HH:mm" text.
    bool pickHour(int row);
    bool pickMinute(int row);
    // Length steps of the adjustable window; false at the limits and on a fixed window.
    bool jianButton();
    bool jiabuTTON();

    // Wheel entries: "00".."23" and "00".."59".
    static const QStringList &Marray();
    static const QStringList &Sarray();

    // True when the text is a full, valid "yyyy-MM-dd HH:mm" time.
    static bool isWindowTime(const QString &text);
    // The start plus the given hours in the same format; "" when the start does not parse.
    static QString endFor(const QString &start, int hours);
    // Service lengths are kept within 1..23.
    static int clampLength(int hours);

private:
    bool replaceAt(int position, const QString &twoDigits);
    void recomputeEnd();

    Kind m_kind;
    QJsonObject m_dict;
    QString m_start;
    QString m_end;
    QString m_content;
    int m_length = 1;
};
