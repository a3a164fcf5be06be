#pragma once

#include "plan/problem/ProblemChoiceView.h"

// Fifth page of the short questionnaire: the user's daily activity.
class problemlfourView final : public ProblemChoiceView
{
    Q_OBJECT
public:
    explicit problemlfourView(QWidget *parent = nullptr);
};
