#pragma once

#include "plan/detail/PlanRowCell.h"

class ImageView;
class QLabel;

// Week plan: the week's schedule. The texts of the eating setting the reply carries are rows of
// the card; below them the picture of the week's fasting histogram, or, while there is none, a
// quiet note in its place.
class userPlanTimeWeekTableViewCell final : public PlanRowCell
{
    Q_OBJECT
public:
    explicit userPlanTimeWeekTableViewCell(QWidget *parent = nullptr);
    void setdict(const QJsonObject &dict) override;

    ImageView *imageV = nullptr;
    // Shown in the picture's place while there is no picture.
    QWidget *emptyView() const { return m_empty; }

private:
    void showPicture(bool shown);

    QLabel *m_content = nullptr;
    QList<QWidget *> m_rows; // caption and value label pairs of the window texts
    QWidget *m_empty = nullptr;
};
