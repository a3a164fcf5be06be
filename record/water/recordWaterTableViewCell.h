#pragma once

#include <QJsonObject>
#include <QWidget>

class QLabel;

// One logged cup in the water page's history: the time and the amount.
class recordWaterTableViewCell final : public QWidget
{
    Q_OBJECT
public:
    explicit recordWaterTableViewCell(QWidget *parent = nullptr);

    void setdict(const QJsonObject &dict);
    QLabel *timeLabel() const { return m_timeLabel; }
    QLabel *numBerLabel() const { return m_numBerLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_icon = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_numBerLabel = nullptr;
};
