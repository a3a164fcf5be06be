#pragma once

#include <QJsonObject>
#include <QWidget>

class HistoryRowView;
class QLabel;

// One row of the history list: the shared history card with a margin around it.
class historyTableViewCell final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 200;

    explicit historyTableViewCell(QWidget *parent = nullptr);

    void setDict(const QJsonObject &dict);

    HistoryRowView *rowView() const { return m_row; }
    QLabel *titleLabel() const;
    QLabel *startTimeLABLE() const;
    QLabel *endTimeLabel() const;
    QLabel *timeLabel() const;
    QLabel *yearLabel() const;
    QLabel *dayLabel() const;
    QLabel *backImage() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    HistoryRowView *m_row = nullptr;
};
