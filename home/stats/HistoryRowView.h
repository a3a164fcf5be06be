#pragma once

#include "home/stats/HistoryRow.h"

#include <QWidget>

class QLabel;

// The card of one past fast: a coloured banner with the day, month, title and length, then the
// start and end times. The data tab's last-fast card and every history row show it.
class HistoryRowView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBannerHeight = 96;
    static constexpr int kRowHeight = 40;
    static constexpr int kRowsTop = kBannerHeight + 6;
    static constexpr int kContentHeight = kRowsTop + 2 * kRowHeight + 6; // banner, two time rows

    explicit HistoryRowView(QWidget *parent = nullptr);

    void setDict(const QJsonObject &dict);
    void setRow(const HistoryRow &row);
    // No fast: the placeholder the card starts with.
    void clear();
    // The fasts could not be loaded: nothing is claimed about them.
    void showLoadFailed();

    QLabel *titleLabel = nullptr;
    QLabel *startTimeLABLE = nullptr;
    QLabel *endTimeLabel = nullptr;
    QLabel *timeLabel = nullptr;
    QLabel *yearLabel = nullptr;
    QLabel *dayLabel = nullptr;
    QLabel *backImage = nullptr;

    QString backImageName() const { return m_imageName; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutLabels();
    void updateBackImage();

    QLabel *m_startCaption = nullptr;
    QLabel *m_endCaption = nullptr;
    QString m_imageName = QStringLiteral("history_duanshi");
};

// A widget that shows one history card (m_row, made by the widget) and reaches its labels.
class HistoryRowHolder
{
public:
    void setDict(const QJsonObject &dict);
    void clear();
    void showLoadFailed();

    HistoryRowView *rowView() const { return m_row; }
    QLabel *titleLabel() const { return m_row->titleLabel; }
    QLabel *startTimeLABLE() const { return m_row->startTimeLABLE; }
    QLabel *endTimeLabel() const { return m_row->endTimeLabel; }
    QLabel *timeLabel() const { return m_row->timeLabel; }
    QLabel *yearLabel() const { return m_row->yearLabel; }
    QLabel *dayLabel() const { return m_row->dayLabel; }
    QLabel *backImage() const { return m_row->backImage; }

protected:
    HistoryRowView *m_row = nullptr;
};
