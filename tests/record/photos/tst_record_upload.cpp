/*
 * Follows a diet record's photos from the picker through the grid to the upload route and on to
 * the request that creates the record. The upload route answers from a list of replies that a test
 * can script, one reply per upload, and the ids in those replies must turn up in the record. Tests
 * look at both ends: what the fake server received, and what the page shows, keeps or closes. A
 * save passes through a question first, so a test normally opens the page with photos, confirms,
 * and then waits for a request or an error.
 */
#include "tests/support/PhotoFiles.h"
#include "tests/support/RecordTestEnv.h"

#include "core/ui/HUDView.h"
#include "tests/support/NetworkIdle.h"
#include "tests/support/TransportFaults.h"

#include "core/UserDefaults.h"
#include "core/ui/JKBaseNavgationController.h"
#include "platform/services/PhotoPicker.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "record/diet/RecordDietViewController.h"
#include "record/photos/RecordPhotoGridView.h"
#include "record/photos/RecordPhotoUploader.h"

#include "platform/ui/ImageView.h"
#include "tests/support/WindowToasts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImageReader>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

namespace {
const QByteArray kUpload = "/api/answe/upload";
const QByteArray kCreate = "/api/answe/createDietRecordInfo";
} // namespace

// Lets a FakeReply be a column of test data, read back with QFETCH.
Q_DECLARE_METATYPE(FakeReply)

class TestRecordUpload final : public QObject
{
    Q_OBJECT

private:
    RecordTestEnv env;
    PhotoFiles photos;
    // The page is deleted by its navigation. The pointer turning null is how a test sees that the
    // page is really gone.
    QPointer<RecordDietViewController> page;
    QPointer<JKBaseNavgationController> nav;
    // Replies of the upload route in order; the last one repeats.
    std::shared_ptr<QList<FakeReply>> uploadReplies = std::make_shared<QList<FakeReply>>();
    // Position in the reply list. The upload handler holds its own references to this and to the
    // list, so both live as long as the handler does.
    std::shared_ptr<std::atomic<int>> uploadIndex = std::make_shared<std::atomic<int>>(0);

    // The code and the id are pasted into the JSON as they stand, so quotes are up to the caller:
    // 200 gives a number, "200" with its quotes a string, and null a missing id.
    static FakeReply uploadReply(const QByteArray &code, const QByteArray &imageId,
                                 const QByteArray &type = "application/json")
    {
        return FakeReply::raw(R"({"code":)" + code + R"(,"message":"ok","data":{"image_id":)" + imageId + "}}", type);
    }
    // Changes the list and the position in place. New shared objects would not be seen by the
    // handler, which holds the old ones. Call it before the save whose uploads it should answer.
    void scriptUploads(const QList<FakeReply> &replies)
    {
        *uploadReplies = replies;
        *uploadIndex = 0;
    }
    // The diet page pushed on a navigation of its own, with no photo yet.
    void openEmpty()
    {
        // The plain controller underneath leaves a count of 1 once the diet page has closed.
        nav = new JKBaseNavgationController(new ViewController);
        env.window->setRootViewController(nav);
        page = new RecordDietViewController;
        nav->pushViewController(page, false);
        QTRY_VERIFY(page->isVisible());
    }
    // Four files are offered and the grid takes three, hence the wait for 3.
    void openWithPhotos()
    {
        openEmpty();
        page->photoView()->addPhotos();
        QTRY_COMPARE_WITH_TIMEOUT(page->photoArray().size(), 3, 5000);
    }
    // Alerts that exist but are no longer visible are passed over. Null means that no question is
    // being asked.
    Alert *shownAlert() const
    {
        for (Alert *alert : env.window->findChildren<Alert *>())
            if (alert->isVisible())
                return alert;
        return nullptr;
    }
    // A tap where the user would put a finger: through the window, so whatever covers the
    // control gets it first.
    void tap(QWidget *control) const
    {
        const QPoint at = control->mapTo(env.window.get(), control->rect().center());
        QTest::mouseClick(env.window->windowHandle(), Qt::LeftButton, {}, at);
    }
    // Looks for the success icon, so an error toast with the same words would not count. Empty
    // when there is none.
    QString successToast() const
    {
        for (HUDView *hud : HUDView::hudsForView(env.window.get()))
            if (hud->iconName() == QLatin1String("success.png"))
                return hud->labelText();
        return {};
    }
    // Works on a copy of the reply. The answer is held back until releaseStalled(), which leaves
    // the page in the middle of its save.
    static FakeReply stalled(FakeReply reply)
    {
        reply.stall = true;
        return reply;
    }
    // Needs at least one photo, since an empty page shows no question. Button 0 agrees and starts
    // the save; button 1 would decline it.
    void confirmSave()
    {
        page->saveBtnClick();
        Alert *alert = shownAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("保存记录"));
        QCOMPARE(alert->message(), QStringLiteral("是否保存所编辑的内容，保存后才可记录到列表内哦"));
        QCOMPARE(alert->buttons().size(), 2);
        alert->tap(0);
    }

private slots:
    void initTestCase()
    {
        // One file more than the grid has places for, so that the limit is met whenever photos are
        // added.
        QVERIFY(photos.make(4));
        QVERIFY(env.start());
        // The uploads are expected to carry this value in their uid header.
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("u-77"), QStringLiteral("UID"));
    }
    void cleanupTestCase() { env.stop(); }
    // Routes are not cleared here, so both POST routes are set again to undo what the test before
    // may have put there.
    void init()
    {
        env.data().clearRequests();
        env.feedback.errors.clear();
        env.reply("POST", kCreate, "{}");
        // Local copies, so that the handler captures the shared pointers and not the test object.
        auto replies = uploadReplies;
        auto index = uploadIndex;
        env.data().setHandler("POST", kUpload, [replies, index](const FakeRequest &) {
            // Counts up and takes the position from before the step. Past the end the last reply
            // is used: with three replies the fifth upload has i = 4 and gets min(4, 2) = 2. With
            // an empty list the index is -1 and value() gives a default reply.
            const int i = index->fetch_add(1);
            return replies->value(std::min<int>(i, int(replies->size()) - 1));
        });
        // Three ways to say yes, all to be accepted: a number as code, a string as code sent as
        // text/html, and a string as id sent as text/plain.
        scriptUploads({uploadReply("200", "7"), uploadReply("\"200\"", "8", "text/html"),
                       uploadReply("200", "\"9\"", "text/plain")});
    }
    void cleanup()
    {
        // A held reply would keep the network from becoming idle, so it is let go before the wait.
        env.data().releaseStalled();
        QVERIFY(waitForNetworkIdle());
        // Toasts of one test must not be read by the next.
        qDeleteAll(env.window->findChildren<HUDView *>(QString(), Qt::FindDirectChildrenOnly));
        // An alert left over would be found by shownAlert() in the next test.
        qDeleteAll(env.window->findChildren<Alert *>());
        env.window->setRootViewController(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void pickerReadsEnvironment()
    {
        QCOMPARE(PhotoPicker::photosFromEnvironment().size(), 4);
        QStringList got;
        QObject context;
        // The number limits the answer: two of the four files are handed over.
        PhotoPicker::pickPhotos(nullptr, 2, &context, [&got](const QStringList &files) { got = files; });
        QVERIFY(got.isEmpty()); // answers on a later turn
        QTRY_COMPARE(got.size(), 2);
    }

    // The add button hides when the third place is taken and comes back as soon as a photo is
    // removed.
    void gridKeepsAtMostThree()
    {
        RecordPhotoGridView grid(3);
        grid.resize(351, 100);
        grid.addPhotos();
        QTRY_COMPARE(grid.photoArray().size(), 3);
        QVERIFY(grid.addButton()->isHidden());
        grid.addPhotos(); // no room: nothing more
        // The picker answers on a later turn, so that turn is given before the count is read
        // again.
        QCoreApplication::processEvents();
        QCOMPARE(grid.photoArray().size(), 3);
        QTest::mouseClick(grid.removeButtons().at(1), Qt::LeftButton);
        // Removing the middle photo closes the gap and keeps the order of the others.
        QCOMPARE(grid.photoArray(), (QStringList{photos.files.at(0), photos.files.at(2)}));
        QVERIFY(!grid.addButton()->isHidden());
    }

    // The full path of a good save: one multipart request per photo, then one record that names
    // them all.
    void savesAllPhotosThenCreatesRecord()
    {
        openWithPhotos();
        confirmSave();
        QTRY_COMPARE_WITH_TIMEOUT(env.count(kCreate), 1, 5000);

        const QList<FakeRequest> uploads = env.requests(kUpload);
        QCOMPARE(uploads.size(), 3);
        for (const FakeRequest &r : uploads) {
            QCOMPARE(r.method, QByteArray("POST"));
            QVERIFY(r.header("Content-Type").startsWith("multipart/form-data"));
            QCOMPARE(r.parts.size(), 1);
            QCOMPARE(r.parts.first().name, QByteArray("file"));
            QCOMPARE(r.parts.first().fileName, QByteArray("image_url.jpg"));
            QCOMPARE(r.parts.first().contentType, QByteArray("image/jpg"));
            // FF D8 opens a JPEG file, so this checks the bytes themselves and not just the
            // declared type.
            QVERIFY(r.parts.first().data.startsWith("\xFF\xD8"));
            QCOMPARE(r.header("uid"), QByteArray("u-77"));
            QVERIFY(!r.header("CustomOnlyKey").isEmpty());
            QVERIFY(!r.header("appVersion").isEmpty());
            QVERIFY(!r.hasHeader("idfa"));
            QVERIFY(!r.hasHeader("version"));
        }
        const FakeRequest create = env.requests(kCreate).first();
        // The ids stand in upload order with a comma behind each one, whether the server sent them
        // as a number or as a string.
        QCOMPARE(create.form().value("image_ids"), QStringLiteral("7,8,9,"));
        // A missing field would read as empty too, so its presence is checked before its value.
        QVERIFY(create.form().contains("content"));
        QCOMPARE(create.form().value("content"), QString());
        QVERIFY(create.hasHeader("CustomOnlyKey"));

        // Said as a success, not with the error icon.
        QTRY_COMPARE(successToast(), QStringLiteral("上传成功"));
        QVERIFY(!env.feedback.errors.contains(QStringLiteral("上传成功")));
        // The page closes a second later.
        QTRY_COMPARE_WITH_TIMEOUT(nav->viewControllers().size(), 1, 4000);
    }

    // The second of three uploads is refused, so the third is not sent and no record is made. The
    // count of 2 shows where the save stopped.
    void failedUploadKeepsPhotosAndCreatesNothing()
    {
        scriptUploads({uploadReply("200", "7"), uploadReply("500", "null"), uploadReply("200", "9")});
        openWithPhotos();
        confirmSave();
        QTRY_VERIFY_WITH_TIMEOUT(env.feedback.errors.contains(QStringLiteral("上传失败")), 5000);
        QTRY_VERIFY(!page->isSaving());
        QCOMPARE(env.count(kUpload), 2);
        QCOMPARE(env.count(kCreate), 0);
        // One failed save gives one error, however many photos it had.
        QCOMPARE(env.feedback.errors.count(QStringLiteral("上传失败")), 1);
        QCOMPARE(page->photoArray().size(), 3);
        QCOMPARE(nav->viewControllers().size(), 2);

        // Trying again sends every photo again and then the record.
        scriptUploads({uploadReply("200", "11"), uploadReply("200", "12"), uploadReply("200", "13")});
        // Forgets the first try, so the counts below belong to the second. The new ids 11 to 13
        // show that the 7 from the first try is not used again.
        env.data().clearRequests();
        confirmSave();
        QTRY_COMPARE_WITH_TIMEOUT(env.count(kCreate), 1, 5000);
        QCOMPARE(env.count(kUpload), 3);
        QCOMPARE(env.requests(kCreate).first().form().value("image_ids"), QStringLiteral("11,12,13,"));
    }

    // Each row spoils one thing. The 502 and the image/png rows carry a body that would otherwise
    // be accepted, so it is the status or the content type that makes them fail.
    void unusableUploadAnswers_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::newRow("http error") << FakeReply::raw(R"({"code":200,"data":{"image_id":1}})", "application/json", 502);
        QTest::newRow("not json") << FakeReply::raw("<html>oops</html>", "text/html");
        QTest::newRow("foreign content type") << FakeReply::raw(R"({"code":200,"data":{"image_id":1}})", "image/png");
        QTest::newRow("no identifier") << FakeReply::raw(R"({"code":200,"data":{}})");
    }
    void unusableUploadAnswers()
    {
        QFETCH(FakeReply, reply);
        // A single scripted reply repeats, so further uploads would get it as well. The count of 1
        // shows that the page stops at the first.
        scriptUploads({reply});
        openWithPhotos();
        confirmSave();
        QTRY_VERIFY_WITH_TIMEOUT(env.feedback.errors.contains(QStringLiteral("上传失败")), 5000);
        QCOMPARE(env.count(kUpload), 1);
        QCOMPARE(env.count(kCreate), 0);
        QCOMPARE(page->photoArray().size(), 3);
    }

    void pageHoldsStillWhileSaving()
    {
        openWithPhotos();
        // One photo is taken out first because a full grid hides its add button, and that button
        // is to be tapped during the save.
        tap(page->photoView()->removeButtons().at(1));
        QCOMPARE(page->photoArray(), (QStringList{photos.files.at(0), photos.files.at(2)}));
        // The first upload is held and the second answers at once, so the save goes on without
        // further help after the release.
        scriptUploads({stalled(uploadReply("200", "7")), uploadReply("200", "8")});
        confirmSave();
        QTRY_COMPARE_WITH_TIMEOUT(env.count(kUpload), 1, 5000);
        QVERIFY(page->isSaving());
        // The overlay on the window takes the taps made below. Keys and accessibility actions do
        // not go through it and are tried separately.
        HUDView *overlay = HUDView::hudForView(env.window.get());
        QVERIFY(overlay && overlay->blocksInput());

        // Adding, removing, saving again and going back all wait for the save.
        QVERIFY(!page->photoView()->addButton()->isHidden());
        tap(page->photoView()->addButton());
        tap(page->photoView()->removeButtons().at(0));
        tap(page->saveButton());
        tap(page->backBtn());
        QTest::keyClick(env.window.get(), Qt::Key_Escape);
        QAccessibleInterface *remove = QAccessible::queryAccessibleInterface(page->photoView()->removeButtons().at(0));
        QVERIFY(remove && remove->actionInterface());
        // An accessibility press reaches the button without a mouse event, so the overlay cannot
        // stop it; the page itself has to refuse.
        remove->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QCOMPARE(page->photoArray(), (QStringList{photos.files.at(0), photos.files.at(2)}));
        QVERIFY(!shownAlert());
        QCOMPARE(nav->viewControllers().size(), 2);

        // The record carries the two photos confirmed.
        env.data().releaseStalled();
        QTRY_COMPARE_WITH_TIMEOUT(env.count(kCreate), 1, 5000);
        QCOMPARE(env.count(kUpload), 2);
        QCOMPARE(env.requests(kCreate).first().form().value("image_ids"), QStringLiteral("7,8,"));
        QTRY_COMPARE_WITH_TIMEOUT(nav->viewControllers().size(), 1, 4000);
        // A toast may still be on the window after the page has closed, but it must let input
        // through.
        QVERIFY(HUDView::hudsForView(env.window.get()).isEmpty() ||
                !HUDView::hudForView(env.window.get())->blocksInput());
    }

    // Whatever the save locked must be free again after a failure: the controls are enabled and no
    // overlay takes the input.
    void failedSaveUnlocksThePage()
    {
        scriptUploads({uploadReply("500", "null")});
        openWithPhotos();
        confirmSave();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isSaving(), 5000);
        QVERIFY(page->photoView()->isEnabled());
        QVERIFY(page->saveButton()->isEnabled());
        QVERIFY(page->backBtn()->isEnabled());
        for (HUDView *hud : HUDView::hudsForView(env.window.get()))
            QVERIFY(!hud->blocksInput());
        // The tap goes through the window, so it succeeds only if nothing still covers the grid.
        // It leaves two of the three photos.
        tap(page->photoView()->removeButtons().at(0));
        QCOMPARE(page->photoArray().size(), 2);
    }

    void uploadTransportFaults_data() { TransportFaultScope::addRows(); }
    void uploadTransportFaults()
    {
        QFETCH(TransportFault, fault);
        openWithPhotos();
        {
            // The fault covers the upload route until the end of this block, and the block waits
            // for the save to finish, so the whole save runs under it.
            TransportFaultScope scope(env.data(), "POST", kUpload, fault);
            confirmSave();
            QTRY_VERIFY_WITH_TIMEOUT(env.feedback.errors.contains(QStringLiteral("上传失败")), 5000);
            QTRY_VERIFY(!page->isSaving());
        }
        QCOMPARE(env.count(kCreate), 0);
        // Compares the whole list: one message, and nothing more from the record step that was not
        // reached.
        QCOMPARE(env.feedback.errors, QStringList{QStringLiteral("上传失败")});
        QCOMPARE(page->photoArray().size(), 3);
        QCOMPARE(nav->viewControllers().size(), 2);
    }

    // A code other than 0 selects a reply with that code and message, and the fault column is then
    // not used. With 0 the fault is applied. The server's own message is shown if there is one,
    // otherwise the general request to try again.
    void createFailuresSaySo_data()
    {
        QTest::addColumn<int>("code"); // 0: a transport fault
        QTest::addColumn<QString>("message");
        QTest::addColumn<TransportFault>("fault");
        QTest::addColumn<QString>("toast");
        const QString retry = QStringLiteral("上传失败，请重试");
        QTest::newRow("refused with a message") << 500 << "今日记录已满" << TransportFault::HttpError << "今日记录已满";
        QTest::newRow("refused without one") << 500 << "" << TransportFault::HttpError << retry;
        QTest::newRow("http error") << 0 << "" << TransportFault::HttpError << retry;
        QTest::newRow("not json") << 0 << "" << TransportFault::NotJson << retry;
        QTest::newRow("timed out") << 0 << "" << TransportFault::TimedOut << retry;
    }
    void createFailuresSaySo()
    {
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(TransportFault, fault);
        // Held by pointer because only one branch needs a fault, which must then last beyond that
        // branch to the end of the test.
        std::unique_ptr<TransportFaultScope> scope;
        if (code)
            env.data().setReply("POST", kCreate, FakeReply::envelope(code, message));
        else
            scope = std::make_unique<TransportFaultScope>(env.data(), "POST", kCreate, fault);
        openWithPhotos();
        confirmSave();
        QTRY_VERIFY_WITH_TIMEOUT(!env.feedback.errors.isEmpty(), 5000);
        QTEST(env.feedback.errors.last(), "toast");
        QTRY_VERIFY(!page->isSaving());
        // The page does not send the record again by itself.
        QCOMPARE(env.count(kCreate), 1);
        QCOMPARE(page->photoArray().size(), 3);
        QCOMPARE(nav->viewControllers().size(), 2);
        QVERIFY(successToast().isEmpty());
    }

    // Two ways of not saving: without a photo no question appears, and with photos the question is
    // declined. The request count at the end covers both.
    void declineAndEmptySaveSendNothing()
    {
        openEmpty();
        page->saveBtnClick(); // no photo picked
        QCOMPARE(shownAlert(), nullptr);
        page->photoView()->addPhotos();
        QTRY_COMPARE_WITH_TIMEOUT(page->photoArray().size(), 3, 5000);
        page->saveBtnClick();
        Alert *alert = shownAlert();
        QVERIFY(alert);
        alert->tap(1); // "不保存"
        // Gives a request started by the tap a chance to go out before the count is read.
        QCoreApplication::processEvents();
        QCOMPARE(env.data().requestCount(), 0);
    }

    // The body's own text, "busy", is not in the expected wording: an HTTP error on the record
    // gives the general message, and the page stays open with its photos.
    void failedCreateKeepsPage()
    {
        env.data().setReply("POST", kCreate, FakeReply::raw("busy", "text/plain", 503));
        openWithPhotos();
        confirmSave();
        QTRY_VERIFY_WITH_TIMEOUT(env.feedback.errors.contains(QStringLiteral("上传失败，请重试")), 5000);
        QVERIFY(!page->isSaving());
        QCOMPARE(page->photoArray().size(), 3);
        QCOMPARE(nav->viewControllers().size(), 2);
    }

    void emptySaveSaysWhy()
    {
        openEmpty();
        // What is missing is said first, instead of asking whether to save what cannot be saved.
        page->saveBtnClick(); // no photo picked
        QVERIFY(toastTexts(env.window.get()).contains(QStringLiteral("请至少添加一张照片再保存")));
        QCOMPARE(shownAlert(), nullptr);
        QVERIFY(!page->isSaving());
        // Any request the click might have started gets its turn before the count.
        QCoreApplication::processEvents();
        QCOMPARE(env.data().requestCount(), 0);
        // The page is not held: back still leaves it.
        tap(page->backBtn());
        QTRY_COMPARE(nav->viewControllers().size(), 1);
    }

    void photosLeftOutAreNamed()
    {
        // Four photos picked for three places: three are kept and the page says so.
        openWithPhotos();
        // The photos kept are the first three in the order picked, so it is the fourth that is
        // left out.
        QCOMPARE(page->photoArray(), photos.files.mid(0, 3));
        QVERIFY(toastTexts(env.window.get()).contains(QStringLiteral("最多添加3张照片，已保留前3张")));
    }

    // The rows differ in how the photo is decoded and in how many bytes a pixel takes, which
    // decides how far past the limit a whole decode would go.
    void phonePhotosPastTheReaderLimitAreReadScaled_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QImage::Format>("pixels");
        QTest::newRow("JPEG, scaled while decoding") << "jpg" << QImage::Format_RGB32;
        QTest::newRow("PNG, decoded whole") << "png" << QImage::Format_RGB32;
        // Twice the bytes of a pixel once decoded.
        QTest::newRow("PNG of 16-bit channels, decoded whole") << "png" << QImage::Format_RGBA64;
    }

    void phonePhotosPastTheReaderLimitAreReadScaled()
    {
        QFETCH(QString, format);
        QFETCH(QImage::Format, pixels);
        // A photo whose whole decode is past the reader's limit, as a 48-megapixel photo is past
        // the default 128 MB: here a 6-megapixel photo past a limit of 16 MB.
        QTemporaryDir dir;
        const QString file = dir.filePath("big." + format);
        {
            // 3000 x 2000 pixels at 4 bytes make 24 million bytes, about 23 MB, and at 8 bytes
            // twice that; both are over 16 MB. The block frees this image before the file is read
            // back.
            QImage big(3000, 2000, pixels);
            big.fill(QColor(0x27, 0xCE, 0x99));
            QVERIFY(big.save(file));
        }
        // Makes sure that the file really kept its 16-bit channels, or that row would test the
        // same as the plain PNG.
        QCOMPARE(QImageReader(file).imageFormat() == QImage::Format_RGBA64, pixels == QImage::Format_RGBA64);
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(16);
        // The limit belongs to the whole process, so it is restored even when a check fails and
        // returns early.
        const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
        QVERIFY(QImageReader(file).read().isNull()); // a plain read fails

        const QImage sent = QImage::fromData(RecordPhotoUploader::jpegData(file));
        // The long side comes down from 3000 to 1080 and the other keeps the proportion: 2000 *
        // 1080 / 3000 = 720.
        QCOMPARE(sent.size(), QSize(1080, 720));
        RecordPhotoGridView grid(3);
        grid.resize(351, 100);
        grid.setPhotoArray({file});
        const QList<ImageView *> thumbs = grid.findChildren<ImageView *>();
        QCOMPARE(thumbs.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!thumbs.first()->image().isNull(), 20000);
        QVERIFY(thumbs.first()->image().height() <= 240 * 2);
        // Still 16, so the photo was not read by raising the limit for everybody.
        QCOMPARE(QImageReader::allocationLimit(), 16);
    }

    // The photos a user adds are decoded off the interface thread: the grid is back at once, and
    // the tile shows its photo when it has been read. A photo read once is not read again when
    // another is added.
    void gridReadsPhotosOffTheInterfaceThread()
    {
        RecordPhotoGridView grid(3);
        grid.resize(351, 100);
        grid.setPhotoArray({photos.files.first()});
        QList<ImageView *> thumbs = grid.findChildren<ImageView *>();
        QCOMPARE(thumbs.size(), 1);
        // Checked before any event has run, so an image here would mean that the photo was read
        // during the call.
        QVERIFY(thumbs.first()->image().isNull());
        QTRY_VERIFY_WITH_TIMEOUT(!thumbs.first()->image().isNull(), 20000);
        grid.setPhotoArray({photos.files.first(), photos.files.last()});
        // Tiles replaced by the second call may still wait for deletion. Sending those events
        // leaves only the present ones to be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        thumbs = grid.findChildren<ImageView *>();
        QCOMPARE(thumbs.size(), 2);
        // Checked without waiting: the first photo has to be there at once and not after another
        // read.
        QVERIFY(!thumbs.first()->image().isNull());
        QTRY_VERIFY_WITH_TIMEOUT(!thumbs.last()->image().isNull(), 20000);
    }

    // A late success and a late refusal must both stay silent, as each would otherwise show a
    // toast of its own.
    void closedPageHearsNothingOfItsSave_data()
    {
        QTest::addColumn<FakeReply>("reply");
        QTest::newRow("accepted") << FakeReply::envelope(200, "ok");
        QTest::newRow("refused") << FakeReply::envelope(500, "busy");
    }
    void closedPageHearsNothingOfItsSave()
    {
        QFETCH(FakeReply, reply);
        // Holds the answer to the record, not to an upload, so the user leaves at the very last
        // step of the save.
        env.data().setReply("POST", kCreate, stalled(reply));
        openWithPhotos();
        confirmSave();
        QTRY_COMPARE_WITH_TIMEOUT(env.count(kCreate), 1, 5000);
        // The user leaves while the record is being made: the answer is for a page that is gone.
        nav->popViewControllerAnimated(false);
        // The page must be destroyed before the answer is let go, or the test would only cover a
        // page that is on its way out.
        QTRY_VERIFY(!page);
        env.data().releaseStalled();
        // The answer has to arrive and be handled before the checks, since silence would prove
        // nothing while it was still under way.
        QVERIFY(waitForNetworkIdle());
        QCoreApplication::processEvents();
        QCOMPARE(successToast(), QString());
        QVERIFY(env.feedback.errors.isEmpty());
        QCOMPARE(nav->viewControllers().size(), 1);
    }

    // A file that cannot be read gives no bytes at all, and a readable one gives data that begins
    // with the JPEG mark.
    void jpegOfUnreadableFileIsEmpty()
    {
        QVERIFY(RecordPhotoUploader::jpegData(photos.dir.filePath("missing.png")).isEmpty());
        QVERIFY(RecordPhotoUploader::jpegData(photos.files.first()).startsWith("\xFF\xD8"));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the test slots in the
// order they are declared.
QTEST_MAIN(TestRecordUpload)
#include "tst_record_upload.moc"
