/*
 * Checks the tips page from its request to its rows. The page asks the service for the list, adds
 * a measured text height to each tip, stores the result in Arr and lets the table build its cells
 * from it. The fake service's reply has to be set before the page loads, because loading the view
 * sends the request. Replies arrive later, so cases wait for a row count, a note or a loading
 * count before they check the rest.
 */
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/JXUtils.h"
#include "home/stage/PiguTipTableViewCell.h"
#include "home/stage/PiguTipViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenTestEnv.h"

#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QTest>

namespace {
const QByteArray kTips = "/api/home/getKnowledgeList";
}

class TestTipsPage final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // Runs after each case and each data row.
    void cleanup() { env.window.reset(); } // each case's screens go with it
    void cleanupTestCase();

    void rowHeight_data();
    void rowHeight();
    void measuredHeightFollowsLines();
    void pageListsTipsInOrder();
    void emptyOrRefusedRepliesLeaveItEmpty_data();
    void emptyOrRefusedRepliesLeaveItEmpty();
    void longListShowsEveryTip();
    void aFailedLoadIsSaidAndLoadsAgain();

private:
    // The tips page pushed in a fresh window, the service answering with these tips.
    PiguTipViewController *openWithTips(const QJsonArray &tips);

    ScreenTestEnv env;
};

// The reply is in place before the push, since the page may ask for its tips as soon as it is
// pushed. The returned pointer is not the caller's to delete: the page goes with the window.
PiguTipViewController *TestTipsPage::openWithTips(const QJsonArray &tips)
{
    env.data().setReply("GET", kTips, FakeReply::envelope(200, "ok", tips));
    Window &window = env.freshWindow();
    auto *nav = new JKBaseNavgationController(new JKBaseViewController);
    window.setRootViewController(nav);
    auto *page = new PiguTipViewController;
    nav->pushViewController(page, false);
    return page;
}

void TestTipsPage::initTestCase()
{
    ScreenMetrics::setScreenSize(QSize(375, 667));
    QVERIFY(env.start());
}

void TestTipsPage::cleanupTestCase()
{
    env.stop();
}

void TestTipsPage::init()
{
    // Cases compare request and loading counts with fixed numbers such as 1, so each case and data
    // row has to start afresh.
    env.newCase();
}

void TestTipsPage::rowHeight_data()
{
    QTest::addColumn<QJsonValue>("height");
    QTest::addColumn<double>("row");
    // A row is the text height plus 71 for the rest: 40 + 71 = 111. The height is normally stored
    // as text with six decimals, but a number works as well.
    QTest::newRow("40 points of text") << QJsonValue("40.000000") << 111.0;
    QTest::newRow("no text") << QJsonValue("0.000000") << 71.0;
    QTest::newRow("number") << QJsonValue(21.5) << 92.5;
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 71.0;
    QTest::newRow("garbage") << QJsonValue("abc") << 71.0;
    // Without the lower limit of 0 this row would be 71 - 50 = 21 high.
    QTest::newRow("negative") << QJsonValue("-50") << 71.0;
}

void TestTipsPage::rowHeight()
{
    QFETCH(QJsonValue, height);
    QFETCH(double, row);
    QJsonObject tip{{"title", "t"}};
    // An undefined height means that the key is left out.
    if (!height.isUndefined())
        tip.insert("height", height);
    QCOMPARE(PiguTipViewController::rowHeight(tip), row);
}

void TestTipsPage::measuredHeightFollowsLines()
{
    // The text is measured in the regular face at 15 points for the screen width - 44.
    const double width = 375 - 44;
    const double line = QFontMetricsF(Fonts::regular(15)).lineSpacing();
    const QJsonObject one =
        PiguTipViewController::tipWithHeight(QJsonObject{{"title", "a"}, {"text", "多喝水"}}, width);
    QCOMPARE(one.value("title").toString(), QString("a"));
    const double oneH = one.value("height").toString().toDouble();
    // The bounds are given in line heights, not points, so they hold for whichever font is
    // installed.
    QVERIFY(oneH > 0.8 * line && oneH < 1.6 * line);
    QCOMPARE(one.value("height").toString(), QString::asprintf("%f", JXUtils::heightWithLabel("多喝水", 15, width)));

    // At 15 points each, 22 characters fit into 331, so 60 of them fill two lines and part of a
    // third.
    const QString longText(60, QChar(0x6C34)); // 60 wide characters at 15 points need three lines in 331
    const double threeH = PiguTipViewController::tipWithHeight(QJsonObject{{"text", longText}}, width)
                              .value("height")
                              .toString()
                              .toDouble();
    QVERIFY(threeH > 2.5 * line && threeH < 3.6 * line);

    // A tip without text measures as 0, so its row has just the fixed 71.
    const QJsonObject none = PiguTipViewController::tipWithHeight(QJsonObject{{"title", "b"}}, width);
    QCOMPARE(PiguTipViewController::rowHeight(none), 71.0);
}

void TestTipsPage::pageListsTipsInOrder()
{
    const QJsonArray tips{QJsonObject{{"title", "一"}, {"text", "第一条"}},
                          QJsonObject{{"title", "<b>二</b>"}, {"text", QString(60, QChar(0x6C34))}},
                          QJsonObject{{"title", "三"}}};
    PiguTipViewController *page = openWithTips(tips);
    // The table does not exist until the view is loaded, so -1 stands in for the row count until
    // then.
    QTRY_COMPARE(page->mainTable ? page->mainTable->numberOfRows(0) : -1, 3);
    QCOMPARE(page->Arr.size(), 3);
    // One opening sends one request, for page 1, and shows the loading sign once.
    QCOMPARE(env.data().requestCount(), 1);
    QCOMPARE(env.data().lastRequest().query().value("page"), QString("1"));
    QCOMPARE(env.feedback.loadingShown, 1);

    for (int i = 0; i < 3; ++i) {
        const QJsonObject tip = page->Arr[i].toObject();
        // Rows have whole heights, rounded up so the text is not cut: 92.5 would become 93.
        QCOMPARE(page->mainTable->rowButton(0, i)->height(), int(std::ceil(PiguTipViewController::rowHeight(tip))));
        auto *cell = qobject_cast<PiguTipTableViewCell *>(page->mainTable->cellForRow(0, i));
        QVERIFY(cell);
        QCOMPARE(cell->titleLabel->text(), tips[i].toObject().value("title").toString());
        QCOMPARE(cell->titleLabel->textFormat(), Qt::PlainText);
        // The text gets the room it was measured for.
        QVERIFY(cell->contenLab->height() >= int(tip.value("height").toString().toDouble()));
    }
    QVERIFY(page->mainTable->rowButton(0, 1)->height() > page->mainTable->rowButton(0, 0)->height());
    QCOMPARE(page->mainTable->rowButton(0, 2)->height(), 71);
}

void TestTipsPage::emptyOrRefusedRepliesLeaveItEmpty_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QJsonValue>("data");
    QTest::newRow("empty list") << 200 << QJsonValue(QJsonArray{});
    // The refused reply carries a tip, so this row shows that the code decides and not the
    // presence of data.
    QTest::newRow("refused") << 403 << QJsonValue(QJsonArray{QJsonObject{{"title", "x"}}});
    QTest::newRow("not a list") << 200 << QJsonValue(QJsonObject{{"title", "x"}});
}

void TestTipsPage::emptyOrRefusedRepliesLeaveItEmpty()
{
    QFETCH(int, code);
    QFETCH(QJsonValue, data);
    env.data().setReply("GET", kTips, FakeReply::envelope(code, "no", data));
    auto *page = new PiguTipViewController;
    QPointer<PiguTipViewController> guard(page);
    page->resize(375, 667);
    // Loading the view is enough to send the request; no window is needed.
    page->loadViewIfNeeded();
    QVERIFY(env.data().waitForRequests(1));
    // Waiting for the loading sign to go means that the reply has been handled. Without this the
    // checks for emptiness would pass before it arrived.
    QTRY_COMPARE(env.feedback.loadingHidden, 1);
    QCOMPARE(page->Arr.size(), 0);
    QCOMPARE(page->mainTable->numberOfRows(0), 0);
    // This page was not put into a window, so the reset in cleanup does not reach it and the case
    // deletes it.
    delete page;
}

// Out of reach: the page says the tips did not load, never a silent blank page, and loads again.
void TestTipsPage::aFailedLoadIsSaidAndLoadsAgain()
{
    // A bare HTTP 503 without the usual envelope, unlike the refused reply above, which arrives in
    // one.
    env.data().setReply("GET", kTips, FakeReply::raw("", "text/plain", 503));
    Window &window = env.freshWindow();
    auto *nav = new JKBaseNavgationController(new JKBaseViewController);
    window.setRootViewController(nav);
    auto *page = new PiguTipViewController;
    nav->pushViewController(page, false);
    QVERIFY(env.data().waitForRequests(1));
    // The note may not exist yet, so the pointer is checked before its visibility.
    QTRY_VERIFY(page->loadFailedNote() && page->loadFailedNote()->isVisible());
    QCOMPARE(page->loadFailedNote()->text(), QStringLiteral("加载失败，请稍后重试"));
    QCOMPARE(page->mainTable->numberOfRows(0), 0);

    // The good reply is set before the button is clicked, as the click sends the new request.
    env.data().setReply("GET", kTips,
                        FakeReply::envelope(200, "ok", QJsonArray{QJsonObject{{"title", "多喝水"}, {"text", "八杯"}}}));
    QVERIFY(page->reloadButton()->isVisible());
    page->reloadButton()->click();
    QTRY_COMPARE(page->mainTable->numberOfRows(0), 1);
    QVERIFY(!page->loadFailedNote()->isVisible());
    // The first load and the one from the button: the page does not try again by itself.
    QCOMPARE(env.data().requestCount(), 2);
}

void TestTipsPage::longListShowsEveryTip()
{
    // Thousands of tips: every one is reached by scrolling, with cells for those on screen only.
    QJsonArray tips;
    // Titles count from 1 and rows from 0, so row 4999 holds number 5000.
    for (int i = 0; i < 5000; ++i)
        tips.append(QJsonObject{{"title", QStringLiteral("小知识%1").arg(i + 1)}, {"text", QStringLiteral("多喝水")}});
    PiguTipViewController *page = openWithTips(tips);
    QTRY_COMPARE(page->mainTable ? page->mainTable->numberOfRows(0) : -1, 5000);
    // Scrolling comes first, as a cell exists only for a row on screen.
    QVERIFY(page->mainTable->scrollToRow(0, 4999));
    auto *last = qobject_cast<PiguTipTableViewCell *>(page->mainTable->cellForRow(0, 4999));
    QVERIFY(last);
    QCOMPARE(last->titleLabel->text(), QStringLiteral("小知识5000"));
    // Rows are at least 71 high, so a 667 high page shows about ten at the very most; 20 leaves
    // room for spare cells but not for a cell per tip.
    QVERIFY(page->mainTable->findChildren<PiguTipTableViewCell *>().size() <= 20);
}

QTEST_MAIN(TestTipsPage)
#include "tst_tips_page.moc"
