#pragma once

#include "home/tips/HomeTipOverlay.h"

#include <functional>

// Third overlay: the cards. Nothing shows it; its button only removes it.
class homeTipThreeView final : public HomeTipOverlay
{
    Q_OBJECT
public:
    explicit homeTipThreeView(const QRect &frame, QWidget *parent = nullptr);
    std::function<void()> threeTipViewBlcok;
    QWidget *hideenView() const { return m_hideenView; }
    // Distance of the note from the bottom.
    int bootomLay = 120;

public slots:
    void buttonClick() override;

private:
    QWidget *m_hideenView = nullptr;
};
