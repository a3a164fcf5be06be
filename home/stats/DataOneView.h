#pragma once

#include <QJsonObject>
#include <QWidget>

class QLabel;
struct FastingStatistics;

// Fasting totals: number of fasts, longest fast, longest streak.
class DataOneView final : public QWidget
{
    Q_OBJECT
public:
    explicit DataOneView(const QRect &frame, QWidget *parent = nullptr);

    // Each figure changes only when the reply has a non-empty value for it.
    void setStatistics(const FastingStatistics &stats);
    void setDict(const QJsonObject &dict);
    // Every figure back to 0, as before the first reply.
    void clear();
    // The totals could not be loaded: every figure "--".
    void showUnknown();

    QLabel *leijiLabel = nullptr;
    QLabel *zuijinLabel = nullptr;
    QLabel *lianxuLabe = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Column
    {
        QLabel *value;
        QLabel *unit;
        QLabel *caption;
    };
    void layoutColumns();
    Column m_columns[3];
};
