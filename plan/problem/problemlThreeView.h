#pragma once

#include "plan/problem/ProblemChoiceView.h"

// Fourth page of the short questionnaire: how the user feels when hungry.
class problemlThreeView final : public ProblemChoiceView
{
    Q_OBJECT
public:
    explicit problemlThreeView(QWidget *parent = nullptr);
};
