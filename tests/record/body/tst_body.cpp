/*
 * Runs the body record page in a test window against scripted server replies and checks its
 * layout, its choices and the form it sends. A test usually opens the page through openPage(),
 * which answers the mood list request, then works the page's own widgets and reads back either
 * their state or the requests that reached the fake server. The routes are set afresh before a
 * test, so a test that wants another answer replaces the reply before the request goes out.
 * Cleaning up releases held replies, waits for the network and removes the page, so that nothing
 * of one test reaches the next.
 */
#include "tests/support/PhotoFiles.h"
#include "tests/support/RecordTestEnv.h"

#include "core/ui/HUDView.h"
#include "tests/support/NetworkIdle.h"

#include "core/ui/JKBaseNavgationController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "record/body/RecordBodyViewController.h"
#include "record/body/bodyMoodItemView.h"
#include "record/body/bodySayView.h"
#include "record/body/bodyStateItemView.h"
#include "record/body/bodyStateView.h"
#include "record/body/bodymoodView.h"
#include "record/photos/RecordPhotoGridView.h"

#include "platform/ui/ScreenMetrics.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

#include <QTest>

namespace {
const QByteArray kMoods = "/api/answe/byMoodList";
const QByteArray kUpload = "/api/answe/upload";
const QByteArray kCreate = "/api/answe/createPhysicalRecordInfo";

// Ids follow from the position: moods count from 21 and states from 4, so the mood at index 1 is
// 22 and the state at index 2 is 6. The ids expected in the tests below are worked out this way.
// Counts of zero give two empty arrays.
QByteArray moodList(int moods, int states)
{
    QByteArray json = R"({"mood_list":[)";
    // The comma goes before an entry from the second on, which keeps the JSON valid for one entry
    // and for none.
    for (int i = 0; i < moods; ++i)
        json += (i ? "," : "") + QByteArray(R"({"id":")") + QByteArray::number(21 + i) + R"(","title":"心情)" +
                QByteArray::number(i) + R"(","mode_url":""})";
    json += R"(],"physical_condition":[)";
    for (int k = 0; k < states; ++k)
        json += (k ? "," : "") + QByteArray(R"({"id":")") + QByteArray::number(4 + k) + R"(","content":"状态)" +
                QByteArray::number(k) + R"("})";
    return json + "]}";
}
} // namespace

// QtTest runs init() and cleanup() around each test function and each of its data rows, while the
// environment and the photo files are made once for the whole run.
class TestBody final : public QObject
{
    Q_OBJECT

private:
    RecordTestEnv env;
    PhotoFiles photos;
    // These pointers turn null when the page or the navigation is deleted, which happens outside
    // the tests' own hands: on closing the page or on clearing the window's root.
    QPointer<RecordBodyViewController> page;
    QPointer<JKBaseNavgationController> nav;

    // The list reply must be in place before the push, because the page is built from the answer.
    // Returning after isBuilt() means that the mood, state and note views can be used at once.
    void openPage(int moods, int states)
    {
        env.reply("GET", kMoods, moodList(moods, states));
        // The plain controller at the bottom makes the stack two deep, so a page that closes shows
        // as a count of 1 and a page that stays as 2.
        nav = new JKBaseNavgationController(new ViewController);
        env.window->setRootViewController(nav);
        page = new RecordBodyViewController;
        nav->pushViewController(page, false);
        QTRY_VERIFY_WITH_TIMEOUT(page && page->isBuilt(), 5000);
    }
    // Finds a heading by its exact text, since the headings are plain labels in the scroll view.
    // The result is null if no label matches, so check it before reading its position.
    QLabel *sectionTitle(const QString &text) const
    {
        for (QLabel *label : page->mainScrollview()->findChildren<QLabel *>())
            if (label->text() == text)
                return label;
        return nullptr;
    }
    // Clicks the window at the control's centre instead of clicking the control itself. Qt then
    // picks the receiver, so a widget lying over the control gets the click, as it would under a
    // finger.
    void tap(QWidget *control) const
    {
        const QPoint at = control->mapTo(env.window.get(), control->rect().center());
        QTest::mouseClick(env.window->windowHandle(), Qt::LeftButton, {}, at);
    }
    // The icon tells an error toast from a success toast. An empty string means that no toast with
    // that icon is on the window.
    QString toast(const QString &icon) const
    {
        for (HUDView *hud : HUDView::hudsForView(env.window.get()))
            if (hud->iconName() == icon)
                return hud->labelText();
        return {};
    }
    // Saving waits until both photos are in the grid, because a page without photos sends nothing.
    // On return the create request has arrived, so callers may take the first of
    // env.requests(kCreate).
    void addPhotosAndSave()
    {
        page->sayView()->photoView()->addPhotos();
        QTRY_COMPARE(page->sayView()->photoArray().size(), 2);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(env.count(kCreate), 1, 5000);
    }

private slots:
    void initTestCase()
    {
        // These two files are what addPhotos() puts in the grid, hence the counts of 2 in the
        // tests.
        QVERIFY(photos.make(2));
        QVERIFY(env.start());
    }
    void cleanupTestCase() { env.stop(); }
    // Old requests and routes go first, then the default answers are set. Clearing later would
    // remove the defaults as well.
    void init()
    {
        env.data().clearRequests();
        env.data().clearRoutes();
        env.feedback.errors.clear();
        env.reply("POST", kCreate, "{}");
        // Both photos of a save get the same id from this reply, which is why a plain save sends
        // "5,5,".
        env.data().setReply("POST", kUpload, FakeReply::raw(R"({"code":200,"data":{"image_id":5}})"));
    }
    // The order matters: a held reply keeps the network busy, so it is released before the wait,
    // and the page is taken down after its requests have ended. One test also calls this halfway
    // through to start again with a clean window.
    void cleanup()
    {
        env.data().releaseStalled();
        QVERIFY(waitForNetworkIdle());
        // Toasts of one test must not be read by the next.
        qDeleteAll(env.window->findChildren<HUDView *>(QString(), Qt::FindDirectChildrenOnly));
        env.window->setRootViewController(nullptr);
        // Deferred deletions normally wait for the event loop. Sending them here makes the old
        // page go before the next test begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Five moods fill a line and a line adds 96 to the height: 6 moods need two lines, 192, and 12
    // need three, 288. The state heading follows 40 below the grid, so five moods put it at 96 +
    // 40 = 136.
    void layoutByMoodCount_data()
    {
        QTest::addColumn<int>("moods");
        QTest::addColumn<int>("moodHeight");
        QTest::addColumn<int>("stateTitleY");
        QTest::newRow("five moods") << 5 << 96 << 136;
        QTest::newRow("six moods") << 6 << 192 << 232;
        QTest::newRow("twelve moods get a third line") << 12 << 288 << 328;
    }
    void layoutByMoodCount()
    {
        QFETCH(int, moods);
        openPage(moods, 3);
        QTEST(page->moodView()->height(), "moodHeight");
        QLabel *title = sectionTitle(QStringLiteral("今日份身体状态"));
        QVERIFY(title);
        QTEST(title->y(), "stateTitleY");
        // Every mood lies inside its grid.
        for (bodyMoodItemView *item : page->moodView()->viewArray())
            QVERIFY(page->moodView()->rect().contains(item->geometry()));
        // Everything under the mood grid moves with the state heading. With five moods g is 136,
        // so the note heading is at 376, the note at 416 and the content ends at 697. The offsets
        // hold for the three states opened here.
        const int g = title->y();
        QCOMPARE(sectionTitle(QStringLiteral("想对自己说点儿什么？"))->y(), g + 240);
        QCOMPARE(page->sayView()->y(), g + 280);
        QCOMPARE(page->mainScrollview()->contentWidget()->height(), g + 561);
        QCOMPARE(sectionTitle(QStringLiteral("今日份心情状态"))->font().pixelSize(), 16);
    }

    void moodGridPlacesFivePerLine()
    {
        openPage(7, 0);
        const QList<bodyMoodItemView *> &items = page->moodView()->viewArray();
        // Five items of 56 take 280 of the 375, another 24 is taken off, and the remaining 71 is
        // shared by six gaps of about 11.83. Positions are cut to whole pixels after the sum: the
        // first item is at 11 and the fifth at 283, not at 11 + 4 * 67 = 279.
        const double gap = (375 - 280 - 24) / 6.0;
        QCOMPARE(items.at(0)->geometry(), QRect(int(gap), 12, 56, 72));
        QCOMPARE(items.at(4)->geometry(), QRect(int(gap + (gap + 56) * 4), 12, 56, 72));
        // The sixth mood starts the second line, back at the first column and 84 lower.
        QCOMPARE(items.at(5)->geometry(), QRect(int(gap), 96, 56, 72));
        QCOMPARE(items.at(0)->subLabel()->text(), QStringLiteral("心情0"));
    }

    void stateGridTwoPerLine()
    {
        openPage(1, 3);
        const QList<bodyStateItemView *> &items = page->stateView()->viewArray();
        QCOMPARE(items.size(), 3);
        // Integer division gives (375 - 96) / 2 = 139, so the second column starts at 139 + 48 =
        // 187. The third state goes to the next line at 24 + 36 + 24 = 84.
        const int w = (375 - 24 - 72) / 2;
        QCOMPARE(items.at(0)->geometry(), QRect(24, 24, w, 36));
        QCOMPARE(items.at(1)->geometry(), QRect(w + 48, 24, w, 36));
        QCOMPARE(items.at(2)->geometry(), QRect(24, 84, w, 36));
        // The first state is chosen from the start, without a tap.
        QVERIFY(items.at(0)->isChosen());
        QVERIFY(!items.at(1)->isChosen());
    }

    // States are toggled independently, and the id string is made up again after a toggle with a
    // comma behind each chosen id. The untouched page is the exception, with a bare "4".
    void physicalIdFollowsToggles()
    {
        openPage(2, 3);
        bodyStateView *states = page->stateView();
        QCOMPARE(states->selectID(), QStringLiteral("4")); // the first, without a comma
        QTest::mouseClick(states->viewArray().at(1)->selectbutt(), Qt::LeftButton);
        QCOMPARE(states->selectID(), QStringLiteral("4,5,"));
        QVERIFY(states->viewArray().at(1)->isChosen());
        QTest::mouseClick(states->viewArray().at(0)->selectbutt(), Qt::LeftButton);
        QCOMPARE(states->selectID(), QStringLiteral("5,"));
        // Unlike a mood, the last chosen state can be taken away, which leaves an empty string.
        QTest::mouseClick(states->viewArray().at(1)->selectbutt(), Qt::LeftButton);
        QCOMPARE(states->selectID(), QString());
        QCOMPARE(states->viewArray().at(1)->titleLabel()->styleSheet(), QStringLiteral("color:#999999;"));
    }

    // Choosing a mood takes the choice from the one before it: the page starts on 21, and tapping
    // the third mood moves it to 23.
    void moodIsSingleChoice()
    {
        openPage(4, 1);
        bodymoodView *moods = page->moodView();
        QCOMPARE(moods->moodSelectID(), qint64(21));
        QVERIFY(moods->viewArray().at(0)->isChosen());
        QTest::mouseClick(moods->viewArray().at(2)->selectButt(), Qt::LeftButton);
        QCOMPARE(moods->moodSelectID(), qint64(23));
        QVERIFY(!moods->viewArray().at(0)->isChosen());
        QVERIFY(moods->viewArray().at(2)->isChosen());
        // A tap on the chosen mood does not clear it, so a page that has moods keeps one chosen.
        QTest::mouseClick(moods->viewArray().at(2)->selectButt(), Qt::LeftButton);
        QCOMPARE(moods->moodSelectID(), qint64(23));
        QVERIFY(moods->viewArray().at(2)->isChosen());
    }

    // The second mood gives 22. The third state joins the first, which was chosen already, so the
    // states read "4,6,".
    void saveSendsTheForm()
    {
        openPage(3, 3);
        QTest::mouseClick(page->moodView()->viewArray().at(1)->selectButt(), Qt::LeftButton);
        QTest::mouseClick(page->stateView()->viewArray().at(2)->selectbutt(), Qt::LeftButton);
        // The ampersand checks that the text comes back whole: in a url-encoded body a bare one
        // would begin a new field.
        page->sayView()->textF()->setPlainText(QStringLiteral("今天状态不错 & 睡得好"));
        addPhotosAndSave();
        QCOMPARE(env.count(kUpload), 2);
        const QMap<QString, QString> form = env.requests(kCreate).first().form();
        QCOMPARE(form.value("mode_id"), QStringLiteral("22"));
        QCOMPARE(form.value("physical_id"), QStringLiteral("4,6,"));
        QCOMPARE(form.value("content"), QStringLiteral("今天状态不错 & 睡得好"));
        QCOMPARE(form.value("image_ids"), QStringLiteral("5,5,"));
        QTRY_COMPARE(toast(QStringLiteral("success.png")), QStringLiteral("上传成功"));
        // The page closes by itself some time after the success toast, so the wait allows up to
        // four seconds for the stack to fall to one.
        QTRY_COMPARE_WITH_TIMEOUT(nav->viewControllers().size(), 1, 4000);
    }

    // With no moods and no states there is nothing to choose, yet the record is still sent: the
    // mood goes as 0 and the states as an empty field.
    void emptyListsSendZeroAndEmpty()
    {
        openPage(0, 0);
        addPhotosAndSave();
        const QMap<QString, QString> form = env.requests(kCreate).first().form();
        QCOMPARE(form.value("mode_id"), QStringLiteral("0"));
        // Checked on its own because value() gives an empty string for a missing key too, so the
        // comparison below could not tell the two apart.
        QVERIFY(form.contains("physical_id"));
        QCOMPARE(form.value("physical_id"), QString());
    }

    void noPhotosOrNoPageSendsNothing()
    {
        // openPage() cannot serve here, since it waits for a built page and a refused list leaves
        // the page unbuilt.
        env.reply("GET", kMoods, "{}", 500, "维护中");
        nav = new JKBaseNavgationController(new ViewController);
        env.window->setRootViewController(nav);
        page = new RecordBodyViewController;
        nav->pushViewController(page, false);
        QTRY_COMPARE_WITH_TIMEOUT(env.feedback.errors.size(), 1, 5000);
        QVERIFY(!page->isBuilt());
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        // The second half needs a fresh window. openPage() then replaces the refusing list reply
        // with a good one.
        cleanup();

        openPage(2, 2);
        // Opening the page has already sent the list request. Forgetting it makes a count of zero
        // speak for the save alone.
        env.data().clearRequests();
        page->sayView()->textF()->setPlainText(QStringLiteral("只有文字"));
        tap(page->saveButton());
        QCoreApplication::processEvents();
        QCOMPARE(env.data().requestCount(), 0);
        // The tap is not ignored: the page says what is missing and keeps the note.
        QCOMPARE(toast(QStringLiteral("error.png")), QStringLiteral("请至少添加一张照片再保存"));
        QCOMPARE(page->sayView()->textF()->toPlainText(), QStringLiteral("只有文字"));
        QVERIFY(!page->isSaving());
    }

    void askingForAPhotoShowsWhereToAddIt()
    {
        // At 375 x 667 the add-photo tile starts below the fold, under the save bar.
        QCOMPARE(ScreenMetrics::size(), QSize(375, 667));
        openPage(5, 6);
        Button *add = page->sayView()->photoView()->addButton();
        // Both rectangles are brought into the page's coordinates, where they can be compared.
        // Lying inside the scroll view is not enough: the tile must also end above the save
        // button.
        const auto visible = [&] {
            const QRect tile(add->mapTo(page, QPoint()), add->size());
            const QRect view(page->mainScrollview()->mapTo(page, QPoint()), page->mainScrollview()->size());
            return view.contains(tile) && tile.bottom() < page->saveButton()->y();
        };
        QVERIFY(!visible());
        tap(page->saveButton());
        QCOMPARE(toast(QStringLiteral("error.png")), QStringLiteral("请至少添加一张照片再保存"));
        // Waited for, as the page may still be scrolling when the tap returns.
        QTRY_VERIFY(visible());
        QCOMPARE(env.data().count(kUpload), 0);
    }

    // A held upload reply keeps the save open for as long as the test needs. The form sent in the
    // end must show what was chosen before the save button was tapped.
    void pageHoldsStillWhileSaving()
    {
        FakeReply slow = FakeReply::raw(R"({"code":200,"data":{"image_id":5}})");
        slow.stall = true;
        env.data().setReply("POST", kUpload, slow);
        openPage(3, 3);
        page->sayView()->textF()->setPlainText(QStringLiteral("确认时的话"));
        page->sayView()->photoView()->addPhotos();
        QTRY_COMPARE(page->sayView()->photoArray().size(), 2);
        tap(page->saveButton());
        // Once the first upload has arrived and is being held, the save is certain to be under
        // way.
        QTRY_COMPARE_WITH_TIMEOUT(env.count(kUpload), 1, 5000);
        QVERIFY(page->isSaving());

        // Nothing on the page reacts until the save ends, back keys included.
        tap(page->moodView()->viewArray().at(2)->selectButt());
        tap(page->stateView()->viewArray().at(1)->selectbutt());
        tap(page->sayView()->photoView()->removeButtons().at(0));
        tap(page->backButton());
        QTest::keyClick(env.window.get(), Qt::Key_Escape);
        QVERIFY(!page->sayView()->textF()->isEnabled());
        QCoreApplication::processEvents();
        // These are the values of an untouched page. The "4" without a comma also shows that no
        // state was toggled, even twice.
        QCOMPARE(page->moodView()->moodSelectID(), qint64(21));
        QCOMPARE(page->stateView()->selectID(), QStringLiteral("4"));
        QCOMPARE(page->sayView()->photoArray().size(), 2);
        QCOMPARE(nav->viewControllers().size(), 2);

        // The held reply still carries id 5, so changing the route before the release gives 6 to
        // the second upload. The result "5,6," shows that the second photo is sent after the first
        // is answered and that the ids keep the order of the photos.
        env.data().setReply("POST", kUpload, FakeReply::raw(R"({"code":200,"data":{"image_id":6}})"));
        env.data().releaseStalled();
        QTRY_COMPARE_WITH_TIMEOUT(env.count(kCreate), 1, 5000);
        const QMap<QString, QString> form = env.requests(kCreate).first().form();
        QCOMPARE(form.value("mode_id"), QStringLiteral("21"));
        QCOMPARE(form.value("physical_id"), QStringLiteral("4"));
        QCOMPARE(form.value("content"), QStringLiteral("确认时的话"));
        QCOMPARE(form.value("image_ids"), QStringLiteral("5,6,"));
    }

    // Compares two pixels of the drawn note at the tile's middle height: one 4 pixels to the left
    // of the tile and one on its left edge. Lightness runs from 0 to 255, and the edge must be at
    // least 24 darker.
    void addTileStandsOutOnTheNote()
    {
        openPage(1, 1);
        bodySayView *say = page->sayView();
        QWidget *add = say->photoView()->addButton();
        QVERIFY(add->isVisible());
        const QImage shot = say->grab().toImage();
        const QRect tile(add->mapTo(say, QPoint(0, 0)), add->size());
        const QColor note = shot.pixelColor(tile.left() - 4, tile.center().y());
        const QColor edge = shot.pixelColor(tile.left(), tile.center().y());
        // The tile's outline is clearly darker than the grey of the note section.
        QVERIFY2(note.lightness() - edge.lightness() >= 24,
                 qPrintable(QStringLiteral("note %1, tile edge %2").arg(note.name(), edge.name())));
    }

    // The refusal is in the body's code. No record may follow it, and the mood, the note and the
    // photos must all be there for another try.
    void failedUploadKeepsChoices()
    {
        env.data().setReply("POST", kUpload, FakeReply::raw(R"({"code":500,"message":"x"})"));
        openPage(3, 3);
        QTest::mouseClick(page->moodView()->viewArray().at(2)->selectButt(), Qt::LeftButton);
        page->sayView()->textF()->setPlainText(QStringLiteral("记一笔"));
        page->sayView()->photoView()->addPhotos();
        QTRY_COMPARE(page->sayView()->photoArray().size(), 2);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(env.feedback.errors.contains(QStringLiteral("上传失败")), 5000);
        // Waited for separately, because the error may be reported before the page has left its
        // saving state.
        QTRY_VERIFY(!page->isSaving());
        QCOMPARE(env.count(kCreate), 0);
        QCOMPARE(page->sayView()->photoArray().size(), 2);
        QCOMPARE(page->sayView()->textF()->toPlainText(), QStringLiteral("记一笔"));
        QCOMPARE(page->moodView()->moodSelectID(), qint64(23));
    }

    void longListsShowEveryEntry()
    {
        // Thousands of moods and states: all offered, with views for the lines the page shows only.
        openPage(5000, 5000);
        // count() speaks of the entries and viewArray() of the views built so far, so a position
        // in viewArray() is not an entry's index here. viewIndexes() gives the entry behind a
        // view.
        bodymoodView *moods = page->moodView();
        bodyStateView *states = page->stateView();
        QCOMPARE(moods->count(), 5000);
        QCOMPARE(states->count(), 5000);
        QCOMPARE(moods->height(), bodymoodView::heightFor(5000));
        QVERIFY2(moods->viewArray().size() <= 40, qPrintable(QString::number(moods->viewArray().size())));
        QVERIFY(moods->viewArray().first()->isChosen());
        QVERIFY(states->viewArray().isEmpty()); // far below the moods
        for (bodyMoodItemView *item : moods->viewArray())
            QVERIFY(moods->rect().contains(item->geometry()));

        // Down to the last state: it is built, can be chosen, and its id is sent with the first.
        ScrollView *scroll = page->mainScrollview();
        // Puts the lower end of the state grid at the lower end of the scroll view. That takes the
        // moods out of sight, and their views are dropped.
        scroll->setContentOffset(QPoint(0, states->y() + states->height() - scroll->height()));
        QVERIFY(moods->viewArray().isEmpty());
        QVERIFY2(states->viewArray().size() <= 40, qPrintable(QString::number(states->viewArray().size())));
        QCOMPARE(states->viewIndexes().last(), 4999);
        bodyStateItemView *last = states->viewArray().last();
        QVERIFY(!last->isChosen());
        QTest::mouseClick(last->selectbutt(), Qt::LeftButton);
        QVERIFY(last->isChosen());
        // Entry 4999 has the id 4 + 4999 = 5003. The first state is still sent although its view
        // is no longer built, so the choice is kept apart from the views.
        QCOMPARE(states->selectID(), QStringLiteral("4,5003,"));
    }

    // The height can be asked without a page. 667 with 20 gives 519, which is 148 less, while 844
    // with 44 gives 638, which is 206 less: the amount taken off grows by 58, more than the 24
    // between the second arguments.
    void scrollHeightLeavesRoomForSave()
    {
        QCOMPARE(RecordBodyViewController::scrollHeight(844, 44), 638);
        QCOMPARE(RecordBodyViewController::scrollHeight(667, 20), 667 - 64 - 84);
    }
};

// The test class is declared in a source file, so its moc output has to be included here as well
// or the Q_OBJECT parts would not link.
QTEST_MAIN(TestBody)
#include "tst_body.moc"
