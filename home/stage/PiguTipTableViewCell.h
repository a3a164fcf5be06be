#pragma once

#include <QJsonObject>
#include <QWidget>

class QLabel;

// One knowledge tip: a title over its wrapped text, on a white card.
class PiguTipTableViewCell final : public QWidget
{
    Q_OBJECT
public:
    // Space around the text inside a row: the row is the text height plus this.
    static constexpr int kChromeHeight = 71;
    static constexpr int kSideInset = 22; // text width is the screen width - 44

    explicit PiguTipTableViewCell(QWidget *parent = nullptr);

    void setdict(const QJsonObject &tip);

    QLabel *titleLabel = nullptr;
    QLabel *contenLab = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
