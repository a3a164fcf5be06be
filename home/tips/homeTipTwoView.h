#pragma once

#include "home/tips/HomeTipOverlay.h"

#include <functional>

// Second overlay: the phase button.
class homeTipTwoView final : public HomeTipOverlay
{
    Q_OBJECT
public:
    explicit homeTipTwoView(const QRect &frame, QWidget *parent = nullptr);
    // Points at the phase button where it is (in the window's coordinates), not at its usual place.
    homeTipTwoView(const QRect &frame, const QRectF &button, QWidget *parent);
    std::function<void()> twoTipViewBlcok;

public slots:
    void buttonClick() override;
};
