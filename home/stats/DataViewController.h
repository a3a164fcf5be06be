#pragma once

#include "core/ui/JKBaseViewController.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

class DataHeaderBar;
class DataOneView;
class DataThreeView;
class DataTwoView;
class HistoryViewController;
class ScrollView;

// The data tab: fasting totals, the last fast with a way into the whole history, and a chart of
// recent fasting hours. Asks the service again every time it is shown, and when the user
// identifier changes (emptied at once, asked again while shown).
class DataViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit DataViewController(QWidget *parent = nullptr);

    void getData();
    void getHistory();
    // Pushes the history list with the rows of the last history reply.
    void openHistory();

    // H - (S + 44) - (34 when S > 20) - 49 - 15.
    static int scrollHeight(int screenHeight, int statusBarHeight);

    QWidget *backView = nullptr;
    ScrollView *mainScroll = nullptr;
    DataOneView *oneView = nullptr;
    DataTwoView *twoView = nullptr;
    DataThreeView *threeView = nullptr;
    QJsonArray dataArray;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    void reloadOnAppear() override;
    void resetForAccount(const QString &previousUid) override;

private:
    QWidget *addlableWithTitle(const QString &title, const QRect &frame, int type);
    void layoutPage();
    // A load that failed: said once per appearance, unless the service's own message was shown.
    void loadFailed(bool said);

    DataHeaderBar *m_header = nullptr;
    // The history page opened from here, while it lives: it shows this tab's list.
    QPointer<HistoryViewController> m_historyPage;
    QWidget *m_content = nullptr;
    // What this account's totals and history show came from the service (not the placeholders).
    bool m_statisticsLoaded = false;
    bool m_historyLoaded = false;
    bool m_historyFailed = false; // the last history load failed before any list came
    bool m_failureSaid = false;
};
