#pragma once

#include <QString>

// The five steps of the short questionnaire: index 0..4 for the pages, 5 while the answers are
// being sent (until the user goes back).
class ProblemIdentificationFlow final
{
public:
    static constexpr int kPageCount = 5;

    enum class NextResult { Ignored, Moved, Send };
    enum class BackResult { Leave, Moved };

    int viewIndex() const { return m_viewIndex; }
    NextResult next();
    BackResult back();
    // After answers were refused: back to the first page, where they are entered.
    void returnToFirstPage() { m_viewIndex = 0; }
    // A send ended without leaving the questionnaire: the last page again, whose button sends.
    void sendEnded()
    {
        if (m_viewIndex >= kPageCount)
            m_viewIndex = kPageCount - 1;
    }

    // What the header shows for the current page (index 0..4).
    QString stepText() const;
    double progress() const;
    // The next button's title; it changes on reaching the last page and keeps that title.
    QString nextTitle() const { return m_nextTitle; }

    static QString stepText(int index);

private:
    int m_viewIndex = 0;
    QString m_nextTitle = QStringLiteral("下一步");
};
