#pragma once

#include <QJsonObject>
#include <QWidget>
#include <functional>

class HistoryRowView;
class QLabel;
class Button;

// The last fast, with a button that opens the whole history.
class DataTwoView final : public QWidget
{
    Q_OBJECT
public:
    explicit DataTwoView(const QRect &frame, QWidget *parent = nullptr);

    void setDict(const QJsonObject &dict);

    std::function<void()> gobuttonBlock;
    void gobuttonClcik();

    HistoryRowView *rowView() const { return m_row; }
    Button *gobutton() const { return m_goButton; }
    QLabel *titleLabel() const;
    QLabel *startTimeLABLE() const;
    QLabel *endTimeLabel() const;
    QLabel *timeLabel() const;
    QLabel *yearLabel() const;
    QLabel *dayLabel() const;
    QLabel *backImage() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    HistoryRowView *m_row = nullptr;
    Button *m_goButton = nullptr;
};
