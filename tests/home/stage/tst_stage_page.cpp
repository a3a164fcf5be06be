/*
 * Checks the page that turns a status object into a horizontal strip of stages plus the name and
 * explanation of one of them. A case builds a status, hands it to a page before the view loads,
 * then taps, drags or scrolls the strip and reads back texts, picture addresses and offsets. Two
 * roles are kept apart: the current stage, fixed by the status and marked on its button, and the
 * shown stage, which a tap changes. The cases share one environment and one screen size, set
 * before the first of them, and the expected positions follow from that size.
 */
#include "core/ui/JKBaseNavgationController.h"
#include "core/ui/ScreenNames.h"
#include "core/ui/ScreenRegistry.h"
#include "fakes/FakeService.h"
#include "home/DataModule.h"
#include "home/stage/BloodSugarViewController.h"
#include "home/stage/StageStripScrollView.h"
#include "home/stage/TipTextMetrics.h"
#include "home/stage/bloodSugarItemView.h"
#include "home/stats/HistoryViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"
#include "tests/support/ScreenTestEnv.h"

#include <QBuffer>
#include <QImage>

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLabel>
#include <QTest>

namespace {

// Pictures on a closed loopback port: loading fails at once, the addresses are what matters.
QString url(const QString &name)
{
    return QStringLiteral("http://127.0.0.1:9/%1.png").arg(name);
}

// Stage i covers hours 4i to 4i + 4 and has its own pair of addresses, so a wrong index shows up
// in each text and picture: stage 2 reads "8-12", with "on2" and "off2". The index goes in
// unconverted, which lets cases pass text, a number or null.
QJsonObject status(int count, const QJsonValue &index)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        list.append(QJsonObject{{"name", QStringLiteral("阶段%1").arg(i)},
                                {"duration_time", QStringLiteral("%1-%2小时").arg(i * 4).arg(i * 4 + 4)},
                                {"content", QStringLiteral("第%1阶段的说明，<b>不是</b>富文本。").arg(i)},
                                {"icon", url(QStringLiteral("on%1").arg(i))},
                                {"icon_non", url(QStringLiteral("off%1").arg(i))}});
    }
    return QJsonObject{{"name", "阶段"}, {"level", "2"}, {"icon_list", list}, {"icon_index", index}};
}

} // namespace

// Qt Test runs the private slots as cases, and a slot ending in _data supplies the rows for the
// slot of the same name. Helpers therefore stay outside the slots section, or they would be run as
// cases too.
class TestStagePage final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { env.stop(); }
    void currentStageShownAndCentred();
    void tappingAnotherStage();
    void shortAndEmptyStrips_data();
    void shortAndEmptyStrips();
    void stripDragsWithoutTappingAStage();
    void backArrowLeavesThePage();
    void madeByNameWithTheHomeTabsStatus();
    void withoutPicturesEachStageShowsItsName_data();
    void withoutPicturesEachStageShowsItsName();
    void picturesThatArriveReplaceTheNames();
    void longStripBuildsTheStagesInView();

private:
    // The caller owns the page, which is destroyed at the end of the case. The status is set first
    // so that the view is built from it, and the size is set before loading because the strip
    // takes its width from it.
    std::unique_ptr<BloodSugarViewController> makePage(const QJsonObject &dict)
    {
        auto page = std::make_unique<BloodSugarViewController>();
        page->setDict(dict);
        page->resize(ScreenMetrics::size());
        // Loaded before it shows, as when the home tab pushes it.
        page->loadViewIfNeeded();
        page->show();
        return page;
    }
    // Shared by the cases: started once in initTestCase and stopped once in cleanupTestCase.
    ScreenTestEnv env;
};

void TestStagePage::initTestCase()
{
    // The expected numbers rest on this width: the strip is 375 - 24 = 351 wide. Another width
    // would change the centred and end offsets.
    ScreenMetrics::setScreenSize(QSize(375, 667));
    QVERIFY(env.start());
}

void TestStagePage::currentStageShownAndCentred()
{
    auto page = makePage(status(5, "2"));
    QCOMPARE(page->viewArray.size(), 5);
    // Stages start 12 in and repeat every 112, so stage 2 is at 12 + 2 * 112 = 236. The last one
    // has no arrow and is 90 wide instead of 100.
    const int xs[] = {12, 124, 236, 348, 460};
    for (int i = 0; i < 5; ++i) {
        bloodSugarItemView *item = page->viewArray[i];
        QCOMPARE(item->geometry(), QRect(xs[i], 0, i == 4 ? 90 : 100, 108));
        QCOMPARE(item->rightImage->isHidden(), i == 4);
        QCOMPARE(item->bbutton->tag(), i);
        QCOMPARE(item->bbutton->isSelected(), i == 2);
        // Only the shown stage uses its "icon" address; the others use "icon_non".
        QCOMPARE(page->itemImageURL(i), i == 2 ? url("on2") : url(QStringLiteral("off%1").arg(i)));
    }
    QCOMPARE(page->mainScrollview->width(), 351);
    // The content ends with the last stage: 460 + 90 = 550.
    QCOMPARE(page->mainScrollview->contentWidth(), 550.0);
    // The middle of stage 2 is 236 + 50 = 286, and half the strip is 175.5, so centring gives 286
    // - 175.5 = 110.5. That lies between 0 and the maximum of 199 and is kept.
    QCOMPARE(page->mainScrollview->targetOffset(), 110.5);
    QCOMPARE(page->shownStage(), 2);
    QCOMPARE(page->nameLabel->text(), QString("阶段2 8-12小时"));
    // The text begins with a space, and the tags must appear as typed, which is why the format is
    // checked to be plain.
    QCOMPARE(page->contentLabel->text(), QString(" 第2阶段的说明，<b>不是</b>富文本。"));
    QCOMPARE(page->contentLabel->textFormat(), Qt::PlainText);
    // The height is measured for the same text, font size and 351 width as the label, with 10
    // added.
    QCOMPARE(page->labelHeight,
             TipTextMetrics::heightWrappingAnywhere(page->contentLabel->text(), Fonts::system(17), 351) + 10);
    // The explanation is never cut off.
    QVERIFY(page->contentLabel->height() >= page->contentLabel->heightForWidth(page->contentLabel->width()));
}

void TestStagePage::tappingAnotherStage()
{
    auto page = makePage(status(5, "2"));
    // The click is sent straight to the button, so the stage need not be in view: at the target
    // offset of 110.5 the strip ends at 461.5, just past the start of stage 4 at 460.
    QTest::mouseClick(page->viewArray[4]->bbutton, Qt::LeftButton);
    QCOMPARE(page->shownStage(), 4);
    QCOMPARE(page->nameLabel->text(), QString("阶段4 16-20小时"));
    QCOMPARE(page->itemImageURL(4), url("on4"));
    QCOMPARE(page->itemImageURL(2), url("off2"));
    // Centring would need 460 + 45 - 175.5 = 329.5, more than the content allows, so the offset
    // stops at 550 - 351 = 199.
    QCOMPARE(page->mainScrollview->targetOffset(), 199.0);
    // The button marks stay as built.
    QVERIFY(page->viewArray[2]->bbutton->isSelected());
    QVERIFY(!page->viewArray[4]->bbutton->isSelected());

    QTest::mouseClick(page->viewArray[0]->bbutton, Qt::LeftButton);
    QCOMPARE(page->shownStage(), 0);
    // Here centring gives 12 + 50 - 175.5 = -113.5, which is raised to 0 because the content is
    // wider than the strip.
    QCOMPARE(page->mainScrollview->targetOffset(), 0.0);
    QCOMPARE(page->itemImageURL(4), url("off4"));
    QCOMPARE(page->itemImageURL(0), url("on0"));
}

void TestStagePage::shortAndEmptyStrips_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QJsonValue>("index");
    QTest::addColumn<int>("shown");
    QTest::addColumn<double>("offset");
    // A strip narrower than its view is scrolled to a negative offset: its stages sit at the right.
    QTest::newRow("two stages, the second current") << 2 << QJsonValue("1") << 1 << -137.0;
    // Two stages end at 124 + 90 = 214, and 214 - 351 = -137. Which of the two is current makes no
    // difference.
    QTest::newRow("two stages, the first current") << 2 << QJsonValue(0) << 0 << -137.0;
    QTest::newRow("index past the end") << 5 << QJsonValue("9") << -1 << 0.0;
    // With no valid stage nothing is scrolled, so even a narrow strip stays at 0 rather than at
    // -137.
    QTest::newRow("two stages, index past the end") << 2 << QJsonValue("2") << -1 << 0.0;
    // Blank or missing reads as 0, like any text that is not a number.
    QTest::newRow("index missing") << 3 << QJsonValue(QJsonValue::Undefined) << 0 << -25.0;
    // Three stages end at 236 + 90 = 326, hence 326 - 351 = -25.
    QTest::newRow("index null") << 3 << QJsonValue(QJsonValue::Null) << 0 << -25.0;
    QTest::newRow("index blank") << 5 << QJsonValue("") << 0 << 0.0;
    QTest::newRow("index not a number") << 5 << QJsonValue("abc") << 0 << 0.0;
    QTest::newRow("no stages") << 0 << QJsonValue("0") << -1 << 0.0;
}

void TestStagePage::shortAndEmptyStrips()
{
    QFETCH(int, count);
    QFETCH(QJsonValue, index);
    QFETCH(int, shown);
    QFETCH(double, offset);
    QJsonObject dict = status(count, index);
    // An undefined value stands for a key that is absent, unlike null, which stays in the object
    // as a value.
    if (index.isUndefined())
        dict.remove("icon_index");
    auto page = makePage(dict);
    QCOMPARE(page->viewArray.size(), count);
    QCOMPARE(page->shownStage(), shown);
    QCOMPARE(page->mainScrollview->targetOffset(), offset);
    // The target is known at once, but the strip may still be on its way there, so the real offset
    // is waited for.
    QTRY_COMPARE(page->mainScrollview->contentOffset(), offset);
    if (count > 0 && offset < 0) {
        // The last stage ends at the strip's right edge.
        bloodSugarItemView *last = page->viewArray.last();
        // Mapping to the strip takes the scroll offset into account: the second of two stages goes
        // from 124 to 124 + 137 = 261 and ends at 351. QRect::right() is one less than left plus
        // width, hence the + 1 below.
        const QRect onStrip(last->mapTo(page->mainScrollview, QPoint()), last->size());
        QCOMPARE(onStrip.right() + 1, page->mainScrollview->width());
    }
    // With shown at -1 the comparison is false for each i, so no button may be selected.
    for (int i = 0; i < count; ++i)
        QCOMPARE(page->viewArray[i]->bbutton->isSelected(), i == shown);
    if (shown >= 0)
        QCOMPARE(page->nameLabel->text(),
                 QStringLiteral("阶段%1 %2-%3小时").arg(shown).arg(shown * 4).arg(shown * 4 + 4));
    if (shown < 0) {
        // Without a valid stage the page shows a fixed text, and each stage keeps its "icon_non"
        // picture.
        QCOMPARE(page->nameLabel->text(), QString("暂无血糖阶段"));
        for (int i = 0; i < count; ++i)
            QCOMPARE(page->itemImageURL(i), url(QStringLiteral("off%1").arg(i)));
    }
    if (count == 0)
        QCOMPARE(page->mainScrollview->contentWidth(), 0.0);
}

void TestStagePage::stripDragsWithoutTappingAStage()
{
    auto page = makePage(status(5, "0"));
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    StageStripScrollView *strip = page->mainScrollview;
    QTRY_COMPARE(strip->contentOffset(), 0.0);
    // A drag that starts on a stage moves the strip to the left and chooses nothing. Positions are
    // on the strip, which stays put while the stage under the pointer moves with it.
    QWidget *button = page->viewArray[2]->bbutton;
    // The start is kept in strip coordinates and mapped back to the button for each event. Fixed
    // button coordinates would drift, because the button moves along with the content being
    // dragged.
    const QPoint start = button->mapTo(strip, button->rect().center());
    QTest::mousePress(button, Qt::LeftButton, {}, button->mapFrom(strip, start));
    // The drag is sent in steps of 10 up to 150, as a pointer would move, rather than as one jump.
    for (int dx = 10; dx <= 150; dx += 10)
        QTest::mouseMove(button, button->mapFrom(strip, start - QPoint(dx, 0)));
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->mapFrom(strip, start - QPoint(150, 0)));
    // A range is accepted instead of exactly 150, and the upper bound makes sure that the strip
    // does not rest past its end.
    QTRY_VERIFY(strip->contentOffset() >= 100 && strip->contentOffset() <= strip->maxOffset());
    QCOMPARE(page->shownStage(), 0);
    // Once the strip has settled, the target must agree with where the drag left it, or it would
    // still name the offset from before the drag.
    QTRY_COMPARE(strip->targetOffset(), strip->contentOffset());
}

void TestStagePage::backArrowLeavesThePage()
{
    Window &window = env.freshWindow();
    auto *navPtr = new JKBaseNavgationController(new JKBaseViewController);
    JKBaseNavgationController &nav = *navPtr;
    window.setRootViewController(navPtr);
    // The page is pushed on top of a plain root screen, so there is a screen to go back to and the
    // count falls from 2 to 1.
    auto *page = new BloodSugarViewController;
    page->setDict(status(3, "0"));
    nav.pushViewController(page, false);
    QTRY_VERIFY(page->isAppeared());
    QVERIFY(page->vhb_prefersNavigationBarHidden());
    QVERIFY(nav.isNavigationBarHidden());
    Button *back = nullptr;
    // The arrow is found by its accessible name, as the page offers no accessor for it here.
    // Renaming it breaks this search, and the check below then fails.
    for (Button *b : page->findChildren<Button *>())
        back = b->accessibleName() == QStringLiteral("返回") ? b : back;
    QVERIFY(back);
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_COMPARE(nav.count(), 1);
}

void TestStagePage::madeByNameWithTheHomeTabsStatus()
{
    // Registration has to come before the create calls, which look screens up by name.
    registerDataScreens();
    // The home tab passes the status as a plain variant map.
    const QJsonObject dict = status(4, "3");
    std::unique_ptr<ViewController> made(
        ScreenRegistry::shared().create(ScreenNames::BloodSugarViewController, {{"dict", dict.toVariantMap()}}));
    auto *page = qobject_cast<BloodSugarViewController *>(made.get());
    QVERIFY(page);
    // The status must survive the trip from JSON to variant map and back without change.
    QCOMPARE(page->dict(), dict);

    const QJsonArray rows{QJsonObject{{"title", "a"}}, QJsonObject{{"title", "b"}}};
    // Here the rows travel as a JSON array inside the variant, not as a variant list.
    std::unique_ptr<ViewController> history(
        ScreenRegistry::shared().create(ScreenNames::HistoryViewController, {{"dataArray", QVariant(rows)}}));
    auto *historyPage = qobject_cast<HistoryViewController *>(history.get());
    QVERIFY(historyPage);
    QCOMPARE(historyPage->dataArray(), rows);
    for (const char *name : {"DataViewController", "PiguTipViewController"})
        QVERIFY(ScreenRegistry::shared().has(QString::fromLatin1(name)));
}

void TestStagePage::withoutPicturesEachStageShowsItsName_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("no addresses") << QString();
    QTest::newRow("pictures that fail to load") << url("missing");
    QTest::newRow("not a web address") << QStringLiteral("file:///etc/passwd");
}

void TestStagePage::withoutPicturesEachStageShowsItsName()
{
    QFETCH(QString, picture);
    QJsonObject dict = status(4, "1");
    QJsonArray list = dict.value("icon_list").toArray();
    // toObject() returns a copy, so the changed object is written back into the list, and the list
    // into the status afterwards.
    for (QJsonValueRef stage : list) {
        QJsonObject o = stage.toObject();
        o["icon"] = picture;
        o["icon_non"] = picture;
        stage = o;
    }
    dict["icon_list"] = list;
    auto page = makePage(dict);
    for (int i = 0; i < 4; ++i) {
        bloodSugarItemView *item = page->viewArray[i];
        // A failed load is reported later, so the name is waited for. isVisibleTo() asks about
        // visibility relative to the page, which does not depend on the window being on screen.
        QTRY_VERIFY(item->fallbackName()->isVisibleTo(page.get()));
        QCOMPARE(item->fallbackName()->text(), QStringLiteral("阶段%1").arg(i));
        QCOMPARE(item->fallbackName()->textFormat(), Qt::PlainText);
        // Before a tap the current stage is also the chosen one, so mark and chosen state fall
        // together on stage 1. The tap below separates them.
        QCOMPARE(item->currentMark()->isVisibleTo(page.get()), i == 1);
        QCOMPARE(item->isChosen(), i == 1);
    }
    // Another stage tapped: it is drawn as the chosen one, the current stage keeps its mark.
    QTest::mouseClick(page->viewArray[3]->bbutton, Qt::LeftButton);
    QTRY_VERIFY(page->viewArray[3]->fallbackName()->isVisibleTo(page.get()));
    QVERIFY(page->viewArray[3]->isChosen());
    QVERIFY(!page->viewArray[1]->isChosen());
    QVERIFY(page->viewArray[1]->currentMark()->isVisibleTo(page.get()));
    QVERIFY(!page->viewArray[3]->currentMark()->isVisibleTo(page.get()));
    QVERIFY(page->viewArray[1]->fallbackName()->isVisibleTo(page.get()));
}

void TestStagePage::picturesThatArriveReplaceTheNames()
{
    // Declared before the page, so it outlives the page, which loads its pictures from here.
    FakeService pictures;
    QVERIFY(pictures.start());
    QImage image(84, 96, QImage::Format_ARGB32);
    image.fill(QColor("#27CE99"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    pictures.setReply("GET", "/on.png", FakeReply::raw(png, "image/png"));
    pictures.setReply("GET", "/off.png", FakeReply::raw(png, "image/png"));

    QJsonObject dict = status(3, "0");
    QJsonArray list = dict.value("icon_list").toArray();
    for (QJsonValueRef stage : list) {
        QJsonObject o = stage.toObject();
        o["icon"] = pictures.baseUrl() + "/on.png";
        o["icon_non"] = pictures.baseUrl() + "/off.png";
        stage = o;
    }
    dict["icon_list"] = list;
    auto page = makePage(dict);
    for (bloodSugarItemView *item : std::as_const(page->viewArray)) {
        QTRY_VERIFY(!item->iconImage->image().isNull());
        QVERIFY(!item->fallbackName()->isVisibleTo(page.get()));
        QVERIFY(!item->currentMark()->isVisibleTo(page.get()));
    }
}

void TestStagePage::longStripBuildsTheStagesInView()
{
    // Thousands of stages: items only near the strip's view, the current one centred and marked, and
    // the others built as the strip reaches them.
    auto page = makePage(status(20000, "15000"));
    QCOMPARE(page->viewArray.size(), 20000);
    // The array has an entry for each stage, null where no item is built, so entries must be
    // checked before use. This collects the indices that have an item.
    auto built = [&page] {
        QList<int> list;
        for (int i = 0; i < page->viewArray.size(); ++i) {
            if (page->viewArray[i])
                list << i;
        }
        return list;
    };
    // With stages 112 apart, a strip of 351 touches four or five at a time; the limit of 12 leaves
    // room for some built just outside the view.
    QVERIFY2(built().size() <= 12, qPrintable(QString::number(built().size())));
    QVERIFY(built().contains(15000));
    // Counting the page's child items shows that no item exists beyond those in the array.
    QCOMPARE(page->findChildren<bloodSugarItemView *>().size(), built().size());
    QVERIFY(page->viewArray[15000]->bbutton->isSelected());
    QCOMPARE(page->itemImageURL(15000), url("on15000"));
    QCOMPARE(page->shownStage(), 15000);

    // Tapping the stage next to it moves the strip on and builds what comes into view.
    QTest::mouseClick(page->viewArray[15001]->bbutton, Qt::LeftButton);
    QCOMPARE(page->shownStage(), 15001);
    QCOMPARE(page->itemImageURL(15001), url("on15001"));
    QCOMPARE(page->itemImageURL(15000), url("off15000"));
    // Stage 15000 is still in view after the move, one step of 112 to the left, so its item can be
    // read without a null check.
    QVERIFY(page->viewArray[15000]->bbutton->isSelected());
    QVERIFY(!page->viewArray[15001]->bbutton->isSelected());

    // The end of the strip: the last stage, without its arrow; items were reused on the way.
    page->mainScrollview->setContentOffset(page->mainScrollview->maxOffset(), false);
    QVERIFY(built().contains(19999));
    QVERIFY(page->viewArray[19999]->rightImage->isHidden());
    // The shown stage is still 15001, so scrolling to the end must not give the last stage its
    // chosen picture.
    QCOMPARE(page->itemImageURL(19999), url("off19999"));
    QVERIFY(!page->viewArray[19999]->bbutton->isSelected());
    // This count includes items kept for reuse that are no longer in the array, so the limit is
    // wider than the 12 above. It must not grow with the distance scrolled.
    QVERIFY(page->findChildren<bloodSugarItemView *>().size() <= 24);
}

QTEST_MAIN(TestStagePage)
#include "tst_stage_page.moc"
