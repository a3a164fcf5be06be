/*
 * Shows the Me tab, a scrolling account header above a list of rows, and turns a tap on a row into
 * a page, a popup or a sign-out. MeRowList builds the rows on first use and m_rows caches them;
 * dropping the cache and reloading the table brings changed switches to the screen.
 * reloadOnAppear() asks the service for the user information, and a change of account first clears
 * what was shown. Signing out goes through AccountApi, which resets the stored state.
 */
#include "account/MeViewController.h"
#include "core/ui/ViewExtensions.h"

#include "account/AccountApi.h"
#include "account/AccountLinks.h"
#include "account/CancellationViewController.h"
#include "account/MeTableViewCell.h"
#include "account/MeheaderView.h"
#include "account/QuestionViewController.h"
#include "account/ShowView.h"
#include "account/callSeverView.h"
#include "account/loginAkeyViewController.h"
#include "account/loginWXViewController.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Window.h"

#include <QLabel>

MeViewController::MeViewController(QWidget *parent) : JKBaseViewController(parent)
{
    followAccount();
}

int MeViewController::headerHeight()
{
    // Keeps the proportions of 375 by 224 at the screen's width: 390 gives 232, the fraction
    // dropped. Multiplying comes first because 224 / 375 in whole numbers is 0.
    return ScreenMetrics::width() * 224 / 375;
}

void MeViewController::viewDidLoad()
{
    JKBaseViewController::viewDidLoad();
    ViewExt::setBackgroundColor(this, Theme::color(Theme::Colour::PageBackground));

    mainTable = new TableView(this);
    mainTable->setGeometry(rect());
    TableView::DataSource source;
    // The row count, the cells and the tap handler read the same cached list, so a tapped index
    // means the row that was drawn even if the stored switches have changed since.
    source.numberOfRows = [this](int) { return int(dataArray().size()); };
    source.rowHeight = [](int, int) { return 64; };
    // The extra 12 leave a gap under the header view: at a width of 375 it fills 224 of 236.
    source.headerHeight = [](int) { return headerHeight() + 12; };
    source.cellForRow = [this](int, int row) -> QWidget * {
        auto *cell = new MeTableViewCell;
        cell->setDict(dataArray().value(row));
        return cell;
    };
    mainTable->setDataSource(source);
    connect(mainTable, &TableView::didSelectRow, this, [this](int, int row) { didSelectRow(row); });
    // The header becomes a child of the table's content widget, so the table has to exist first.
    createrHeader();
    mainTable->reloadData();
}

void MeViewController::createrHeader()
{
    const int w = ScreenMetrics::width();
    // Lives in the list's content so it scrolls with the rows; the list keeps its space free.
    headerView = new MeheaderView(QRect(0, 0, w, headerHeight()), mainTable->contentWidget());
    headerView->gologinBlock = [this] { gologin(); };
    headerView->show();
}

void MeViewController::reloadOnAppear()
{
    getUserInfo();
}

void MeViewController::resetForAccount(const QString &)
{
    // What was shown belongs to the previous account: the header goes back to the stored state and
    // the rows follow the stored switches until the user information of the new identifier arrives.
    userDict = QJsonObject();
    m_rows.reset();
    // Before viewDidLoad() there is nothing to refresh, and clearing the fields is enough because
    // the rows are built when first read.
    if (!headerView)
        return;
    headerView->showStoredState();
    mainTable->reloadData();
}

const QList<MeRow> &MeViewController::dataArray()
{
    // The only place that fills the cache; after a reset the next reader gets rows built from the
    // switches as stored then.
    if (!m_rows)
        m_rows = MeRowList::build();
    return *m_rows;
}

void MeViewController::getUserInfo()
{
    m_rows.reset();
    // Rows follow the stored switches even when the service does not answer.
    if (mainTable)
        mainTable->reloadData();
    // An answer about an identifier that is no longer stored belongs to another account.
    AccountApi::userInfo(this, [this, uid = UserIdentity::uid()](const JXResponseModel &reply) {
        // A refused answer is dropped as well: the tab keeps what it shows and userInfoShown is
        // not emitted.
        if (!reply.isSuccess() || uid != UserIdentity::uid())
            return;
        userDict = reply.data;
        headerView->setdict(userDict);
        mainTable->reloadData();
        emit userInfoShown();
    });
}

void MeViewController::loingOut()
{
    // The sign-out changes the identifier: the account hook empties the tab and asks again.
    AccountApi::logout(this, {});
}

void MeViewController::gologin()
{
    // The switch is read at the tap, so a changed value picks the other login page without a
    // reload.
    if (UserDefaults::standardUserDefaults().isOn(StoredKey::PaySwitch))
        push(new loginWXViewController);
    else
        push(new loginAkeyViewController);
}

void MeViewController::push(ViewController *page)
{
    // Null is accepted because webPage() returns it for an address it refuses; the tap then does
    // nothing.
    if (!page)
        return;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(page, true);
    else
        delete page;
}

void MeViewController::didSelectRow(int row)
{
    if (row < 0 || row >= dataArray().size())
        return;
    const QString name = dataArray().at(row).name;
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    switch (MeRowList::actionFor(name)) {
    case MeRowList::Action::Feedback:
        push(new QuestionViewController);
        break;
    case MeRowList::Action::Cancellation:
        push(new CancellationViewController);
        break;
    case MeRowList::Action::UserAgreement:
        push(AccountLinks::webPage(AccountLinks::userAgreementUrl(), QStringLiteral("用户协议")));
        break;
    case MeRowList::Action::PrivacyPolicy:
        push(AccountLinks::webPage(AccountLinks::privacyPolicyUrl(), QStringLiteral("隐私政策")));
        break;
    case MeRowList::Action::Logout: {
        // The confirmation is answered later, perhaps after this page is deleted, so the callback
        // checks a guarded pointer.
        QPointer<MeViewController> self(this);
        ShowView::showOnKeyWindow(
            QStringLiteral("确认退出登录吗？"), QStringLiteral("退出后可随时重新登录"),
            [self] {
                if (self)
                    self->loingOut();
            },
            ShowView::Confirm::Destructive);
        break;
    }
    case MeRowList::Action::PhoneService:
        // The popup needs a window as its parent, so without a key window the tap does nothing.
        // The number shown is the one stored at the moment of the tap.
        if (Window *window = Window::keyWindow()) {
            auto *popup = new callSeverView(window);
            popup->numberLabel->setText(defaults.value(StoredKey::Service));
            popup->show();
            popup->raise();
        }
        break;
    // Presented over the tab, unlike the agreement pages, which are pushed.
    case MeRowList::Action::OnlineService:
        // The address comes from the service: only a web address is opened.
        if (ViewController *page =
                AccountLinks::webPage(defaults.value(StoredKey::OnlineService), QStringLiteral("在线客服")))
            present(page, true);
        break;
    case MeRowList::Action::None:
        break;
    }
}

void MeViewController::backAction()
{
    if (NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void MeViewController::resizeEvent(QResizeEvent *event)
{
    JKBaseViewController::resizeEvent(event);
    // Both tests let a resize before viewDidLoad() pass. The header takes the page's width, but
    // its height still comes from the screen's width.
    if (mainTable)
        mainTable->setGeometry(rect());
    if (headerView)
        headerView->setGeometry(0, 0, width(), headerHeight());
}
