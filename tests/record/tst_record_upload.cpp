/*
 * Drives the diet record page through picking photos, confirming the save, uploading and creating
 * the record, against a scripted fake server. QtTest runs init() and cleanup() around each test
 * and data row, so a test starts with fresh routes and ends with no page or alert left over. The
 * upload route is registered once and reads a shared list of replies, which scriptUploads() swaps
 * to choose what the next uploads get. Most tests then call openWithPhotos() and confirmSave() in
 * that order and judge the outcome by the recorded requests, the feedback messages and the state
 * of the page.
 */
#include "RecordPhotoFiles.h"
#include "RecordTestEnv.h"

#include "core/JKBaseNavgationController.h"
#include "core/UserDefaults.h"
#include "platform/services/PhotoPicker.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "record/diet/RecordDietViewController.h"
#include "record/photos/RecordPhotoGridView.h"
#include "record/photos/RecordPhotoUploader.h"

#include <QPointer>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {
const QByteArray kUpload = "/api/answe/upload";
const QByteArray kCreate = "/api/answe/createDietRecordInfo";
} // namespace

class TestRecordUpload final : public QObject
{
    Q_OBJECT

private:
    RecordTestEnv env;
    RecordPhotoFiles photos;
    // Both pointers turn null by themselves when the widget is destroyed, so a page from an
    // earlier test does not leave a dangling address here.
    QPointer<RecordDietViewController> page;
    QPointer<JKBaseNavgationController> nav;
    // Replies of the upload route in order; the last one repeats.
    std::shared_ptr<QList<FakeReply>> uploadReplies = std::make_shared<QList<FakeReply>>();
    // Counts upload requests since the last scriptUploads(). It is shared with the route handler
    // and atomic, so the handler may run on a different thread from the test.
    std::shared_ptr<std::atomic<int>> uploadIndex = std::make_shared<std::atomic<int>>(0);

    static FakeReply uploadReply(const QByteArray &code, const QByteArray &imageId,
                                 const QByteArray &type = "application/json")
    {
        // Both arguments are pasted in as raw JSON, so the caller picks the type: 7 gives a
        // number, "\"9\"" a string and null a JSON null. For example ("200", "7") gives
        // {"code":200,"message":"ok","data":{"image_id":7}}.
        return FakeReply::raw(R"({"code":)" + code + R"(,"message":"ok","data":{"image_id":)" + imageId + "}}", type);
    }
    // Call this before the save that should see the replies. Resetting the index makes the next
    // upload read the first entry again.
    void scriptUploads(const QList<FakeReply> &replies)
    {
        *uploadReplies = replies;
        *uploadIndex = 0;
    }
    void openWithPhotos()
    {
        // A plain controller lies under the page, so the stack holds 2 controllers while the page
        // is open and 1 once it has closed. Later checks tell the two states apart by that size.
        nav = new JKBaseNavgationController(new ViewController);
        env.window->setRootViewController(nav);
        page = new RecordDietViewController;
        nav->pushViewController(page, false);
        QTRY_VERIFY(page->isVisible());
        // Four photos are on offer but the page is expected to take 3. They arrive asynchronously,
        // hence the wait on the next line.
        page->photoView()->addPhotos();
        QTRY_COMPARE_WITH_TIMEOUT(page->photoArray().size(), 3, 5000);
    }
    Alert *shownAlert() const
    {
        // Hidden alerts are skipped, because one that was already answered may still exist as a
        // child of the window.
        for (Alert *alert : env.window->findChildren<Alert *>())
            if (alert->isVisible())
                return alert;
        return nullptr;
    }
    void confirmSave()
    {
        page->saveBtnClick();
        // The alert is looked up without waiting, so saveBtnClick() has to show it before
        // returning. Button 0 confirms the save and button 1 declines it.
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
        // One photo more than the page accepts, so that the limits of the picker and the grid can
        // be seen to work.
        QVERIFY(photos.make(4));
        QVERIFY(env.start());
        // The value comes first and the key second. The same u-77 is expected back in the uid
        // header of the uploads.
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("u-77"), QStringLiteral("UID"));
        // The handler gets its own shared references to the list and the counter, so a test can
        // change the script without registering the route again.
        auto replies = uploadReplies;
        auto index = uploadIndex;
        env.data().setHandler("POST", kUpload, [replies, index](const FakeRequest &) {
            const int i = index->fetch_add(1);
            // Clamps to the last entry: with 3 replies the fourth request has i = 3 and gets entry
            // 2. An empty list gives index -1, for which value() returns a default reply instead
            // of reading out of range.
            return replies->value(std::min<int>(i, int(replies->size()) - 1));
        });
    }
    void cleanupTestCase() { env.stop(); }
    void init()
    {
        env.data().clearRequests();
        env.feedback.errors.clear();
        env.reply("POST", kCreate, "{}");
        // The three answers differ in form on purpose: a numeric code, a code sent as a string
        // under text/html, and an identifier sent as a string under text/plain. The page has to
        // accept all of them.
        scriptUploads({uploadReply("200", "7"), uploadReply("\"200\"", "8", "text/html"),
                       uploadReply("200", "\"9\"", "text/plain")});
    }
    void cleanup()
    {
        qDeleteAll(env.window->findChildren<Alert *>());
        env.window->setRootViewController(nullptr);
        // Runs the deletions queued by deleteLater() now, so they do not spill over into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void pickerReadsEnvironment()
    {
        QCOMPARE(PhotoPicker::photosFromEnvironment().size(), 4);
        QStringList got;
        QObject context;
        // Asks for 2 of the 4 photos, which shows that the limit is applied. The context object
        // has to live until the answer has come, so it is declared in the test body.
        PhotoPicker::pickPhotos(nullptr, 2, &context, [&got](const QStringList &files) { got = files; });
        QVERIFY(got.isEmpty()); // answers on a later turn
        QTRY_COMPARE(got.size(), 2);
    }

    void gridKeepsAtMostThree()
    {
        RecordPhotoGridView grid(3);
        grid.resize(351, 100);
        grid.addPhotos();
        QTRY_COMPARE(grid.photoArray().size(), 3);
        QVERIFY(grid.addButton()->isHidden());
        grid.addPhotos(); // no room: nothing more
        QCoreApplication::processEvents();
        QCOMPARE(grid.photoArray().size(), 3);
        // Removing the middle photo has to keep the order of the others: files 0, 1, 2 become 0,
        // 2. The add button comes back because there is room for one again.
        QTest::mouseClick(grid.removeButtons().at(1), Qt::LeftButton);
        QCOMPARE(grid.photoArray(), (QStringList{photos.files.at(0), photos.files.at(2)}));
        QVERIFY(!grid.addButton()->isHidden());
    }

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
            // FF D8 are the bytes every JPEG starts with, so this checks the data itself and not
            // just the declared content type.
            QVERIFY(r.parts.first().data.startsWith("\xFF\xD8"));
            QCOMPARE(r.header("uid"), QByteArray("u-77"));
            QVERIFY(!r.header("CustomOnlyKey").isEmpty());
            QVERIFY(!r.header("appVersion").isEmpty());
            QVERIFY(!r.hasHeader("idfa"));
            QVERIFY(!r.hasHeader("version"));
        }
        const FakeRequest create = env.requests(kCreate).first();
        // The identifiers are joined in upload order with a comma after each one, including the
        // last. The string "8" and number forms end up looking the same.
        QCOMPARE(create.form().value("image_ids"), QStringLiteral("7,8,9,"));
        // Looking up a missing field also gives an empty string, so its presence is checked
        // separately from its value.
        QVERIFY(create.form().contains("content"));
        QCOMPARE(create.form().value("content"), QString());
        QVERIFY(create.hasHeader("CustomOnlyKey"));

        QTRY_VERIFY(env.feedback.errors.contains(QStringLiteral("上传成功")));
        // The page closes a second later.
        QTRY_COMPARE_WITH_TIMEOUT(nav->viewControllers().size(), 1, 4000);
    }

    void failedUploadKeepsPhotosAndCreatesNothing()
    {
        // The second answer refuses the photo. The third would succeed, but must never be asked
        // for: the count of 2 below shows that uploads go one after another and stop at the first
        // failure.
        scriptUploads({uploadReply("200", "7"), uploadReply("500", "null"), uploadReply("200", "9")});
        openWithPhotos();
        confirmSave();
        QTRY_VERIFY_WITH_TIMEOUT(env.feedback.errors.contains(QStringLiteral("上传失败")), 5000);
        QTRY_VERIFY(!page->isSaving());
        QCOMPARE(env.count(kUpload), 2);
        QCOMPARE(env.count(kCreate), 0);
        QCOMPARE(env.feedback.errors.count(QStringLiteral("上传失败")), 1);
        QCOMPARE(page->photoArray().size(), 3);
        QCOMPARE(nav->viewControllers().size(), 2);

        // Trying again sends every photo again and then the record.
        scriptUploads({uploadReply("200", "11"), uploadReply("200", "12"), uploadReply("200", "13")});
        // Drops the 2 uploads of the first try, so the 3 counted below all belong to the second
        // one.
        env.data().clearRequests();
        confirmSave();
        QTRY_COMPARE_WITH_TIMEOUT(env.count(kCreate), 1, 5000);
        QCOMPARE(env.count(kUpload), 3);
        QCOMPARE(env.requests(kCreate).first().form().value("image_ids"), QStringLiteral("11,12,13,"));
    }

    void unusableUploadAnswers_data()
    {
        QTest::addColumn<FakeReply>("reply");
        // The body alone would be a valid answer, so only the status 502 can cause the failure.
        // The image/png row isolates the content type in the same way.
        QTest::newRow("http error") << FakeReply::raw(R"({"code":200,"data":{"image_id":1}})", "application/json", 502);
        QTest::newRow("not json") << FakeReply::raw("<html>oops</html>", "text/html");
        QTest::newRow("foreign content type") << FakeReply::raw(R"({"code":200,"data":{"image_id":1}})", "image/png");
        QTest::newRow("no identifier") << FakeReply::raw(R"({"code":200,"data":{}})");
    }
    void unusableUploadAnswers()
    {
        QFETCH(FakeReply, reply);
        // A single reply would repeat for every upload, so the request count of 1 shows that the
        // page itself stopped after the first failure.
        scriptUploads({reply});
        openWithPhotos();
        confirmSave();
        QTRY_VERIFY_WITH_TIMEOUT(env.feedback.errors.contains(QStringLiteral("上传失败")), 5000);
        QCOMPARE(env.count(kUpload), 1);
        QCOMPARE(env.count(kCreate), 0);
        QCOMPARE(page->photoArray().size(), 3);
    }

    void declineAndEmptySaveSendNothing()
    {
        nav = new JKBaseNavgationController(new ViewController);
        env.window->setRootViewController(nav);
        page = new RecordDietViewController;
        nav->pushViewController(page, false);
        QTRY_VERIFY(page->isVisible());
        // Confirming without photos goes through the same alert as a normal save, yet must not
        // reach the server. The zero at the end covers this step and the declined one together.
        confirmSave(); // no photo picked
        page->saveBtnClick();
        Alert *alert = shownAlert();
        QVERIFY(alert);
        alert->tap(1); // "不保存"
        QCoreApplication::processEvents();
        QCOMPARE(env.data().requestCount(), 0);
    }

    void failedCreateKeepsPage()
    {
        // Replaces the reply set in init(), so the uploads succeed and only the creation fails.
        env.data().setReply("POST", kCreate, FakeReply::raw("busy", "text/plain", 503));
        openWithPhotos();
        confirmSave();
        // contains() compares whole entries, so the shorter message of a failed upload would not
        // satisfy this wait.
        QTRY_VERIFY_WITH_TIMEOUT(env.feedback.errors.contains(QStringLiteral("上传失败，请重试")), 5000);
        QVERIFY(!page->isSaving());
        QCOMPARE(page->photoArray().size(), 3);
        QCOMPARE(nav->viewControllers().size(), 2);
    }

    void jpegOfUnreadableFileIsEmpty()
    {
        QVERIFY(RecordPhotoUploader::jpegData(photos.dir.filePath("missing.png")).isEmpty());
        QVERIFY(RecordPhotoUploader::jpegData(photos.files.first()).startsWith("\xFF\xD8"));
    }
};

// Supplies main() and the application object, then runs the private slots. The .moc include below
// is needed because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestRecordUpload)
#include "tst_record_upload.moc"
