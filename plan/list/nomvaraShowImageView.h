#pragma once

#include "platform/ui/Sheet.h"

#include <functional>

class PlanButton;

// The one-time tip over the whole window on the first visit of the plan list. Its go button reports
// through showimageBlock; its close button (and Esc) only removes it.
class nomvaraShowImageView final : public Sheet
{
    Q_OBJECT
public:
    explicit nomvaraShowImageView(QWidget *parent = nullptr);

    void setShowimageBlock(std::function<void()> block) { m_block = std::move(block); }

    void gobuttonClcik();
    void removeClick();

    PlanButton *goButton = nullptr;
    PlanButton *closeButton = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    std::function<void()> m_block;
    QWidget *m_card = nullptr;
};
