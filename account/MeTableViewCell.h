#pragma once

#include "account/MeRowList.h"

#include <QWidget>

class ImageView;
class QLabel;

// One row of the Me tab: optional icon, name and a chevron.
class MeTableViewCell final : public QWidget
{
    Q_OBJECT
public:
    explicit MeTableViewCell(QWidget *parent = nullptr);

    ImageView *iconImage = nullptr;
    QLabel *nameLabel = nullptr;
    int imageWidth = 22;
    int nameLabelLeft = 15;

    void setDict(const MeRow &row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutContent();
    ImageView *m_arrow = nullptr;
};
