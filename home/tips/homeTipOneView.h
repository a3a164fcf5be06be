/*
 * Declares the overlay that spotlights the ring; its button removes it and then runs an optional
 * caller-supplied callback.
 */
#pragma once

#include "home/tips/HomeTipOverlay.h"

#include <functional>

// First overlay: the ring clock.
class homeTipOneView final : public HomeTipOverlay
{
    Q_OBJECT
public:
    explicit homeTipOneView(const QRect &frame, QWidget *parent = nullptr);
    std::function<void()> oneTipViewBlcok;

public slots:
    void buttonClick() override;
};
