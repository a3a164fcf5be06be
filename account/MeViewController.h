#pragma once

#include "account/MeRowList.h"
#include "core/ui/JKBaseViewController.h"

#include <QJsonObject>
#include <QPointer>
#include <optional>

class MeheaderView;
class TableView;

// The Me tab (a root page): the user's header, the agreements, feedback, the customer-service
// entries and, once logged in, logout and account cancellation.
class MeViewController : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit MeViewController(QWidget *parent = nullptr);

    TableView *mainTable = nullptr;
    MeheaderView *headerView = nullptr;
    QJsonObject userDict;

    // The rows, rebuilt from the stored switches on the first access after being dropped.
    const QList<MeRow> &dataArray();

    void getUserInfo();
    void loingOut();
    void gologin();
    void didSelectRow(int row);
    void backAction();

    static int headerHeight();

signals:
    // A user-information reply with code 200 was shown (tests, the screen renderer).
    void userInfoShown();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    void reloadOnAppear() override;
    void resetForAccount(const QString &previousUid) override;

private:
    void createrHeader();
    void push(ViewController *page);

    std::optional<QList<MeRow>> m_rows;
};
