#pragma once

#include "home/tips/HomeTipOverlay.h"

#include <functional>

// Second overlay: the phase button.
class homeTipTwoView final : public HomeTipOverlay
{
    Q_OBJECT
public:
    explicit homeTipTwoView(const QRect &frame, QWidget *parent = nullptr);
    std::function<void()> twoTipViewBlcok;

public slots:
    void buttonClick() override;
};
