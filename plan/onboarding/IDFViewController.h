#pragma once

#include "core/ui/JKBaseViewController.h"

#include <QList>

class IDFView;
class ScrollView;

// The four introduction pages a new user sees before the questionnaire. Loading them starts the
// activation (the anonymous user identifier); the last page's button opens the questionnaire.
class IDFViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit IDFViewController(QWidget *parent = nullptr);

    struct Page
    {
        QString image;
        QString title;
        QString sub;
    };
    static const QList<Page> &pages();

    ScrollView *scroll = nullptr;
    QList<IDFView *> pageViews() const { return m_pages; }

    // The button of the page with this tag.
    void pageAction(int tag);

protected:
    void viewDidLoad() override;

private:
    QList<IDFView *> m_pages;
};
