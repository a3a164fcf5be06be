#pragma once

#include <QJsonObject>
#include <QWidget>
#include <functional>

class ImageView;
class PlanButton;
class QLabel;

// Top of the plan detail page: the plan's picture, title, badge and tips, and an expert's comment
// that the expand button shows in full.
class userPlanHeaderView final : public QWidget
{
    Q_OBJECT
public:
    explicit userPlanHeaderView(QWidget *parent = nullptr);

    // Takes {"detail_info": {...}, "experts_comment": {...}}.
    void setDict(const QJsonObject &dict);
    void setHeaderButtonBlock(std::function<void(bool)> block) { m_block = std::move(block); }
    // Action of the expand button.
    void buttonClick();
    bool isExpanded() const;

    // The header's height for the screen width, collapsed or expanded.
    static int heightFor(bool expanded);

    QLabel *headerName = nullptr;
    QLabel *jiaobiaolabel = nullptr;
    ImageView *backImage = nullptr;
    QLabel *tip1 = nullptr;
    QLabel *tip2 = nullptr;
    QLabel *tip3 = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *subLabel = nullptr;
    QLabel *contentLabel = nullptr;
    ImageView *imageV = nullptr;
    QLabel *hidennLabel = nullptr;
    QLabel *hideenImage = nullptr;
    PlanButton *expandButton = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutBadge();

    std::function<void(bool)> m_block;
    QWidget *m_panel = nullptr;
};
