#include "core/AppSettings.h"
#include "core/JXKeychainUtils.h"
#include "core/JXNetworkingRequestManager.h"
#include "fakes/FakeService.h"
#include "tests/support/RecordingFeedback.h"

#include <QFile>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {
constexpr char kKeychainUuid[] = "0F8FAD5B-D9CB-469F-A165-70867728950E";

// A keychain that answers only when the test lets it (as one stuck behind a locked wallet).
struct HangingKeychain
{
    QSemaphore readMayAnswer;
    QSemaphore writeMayFinish;
    std::atomic<bool> reading{false};
    std::atomic<bool> writing{false};
    std::atomic<bool> readAnswered{false};
    QString stored;
};

// The stand-ins hold the keychain alive, so a helper thread still inside one never outlives it.
void install(const std::shared_ptr<HangingKeychain> &keychain)
{
    JXKeychainUtils::setKeychainForTesting(
        [keychain] {
            keychain->reading = true;
            keychain->readMayAnswer.acquire();
            keychain->readAnswered = true;
            return keychain->stored;
        },
        [keychain](const QString &) {
            keychain->writing = true;
            keychain->writeMayFinish.acquire();
        });
}
} // namespace

// The device identifier never holds up the interface, however long the keychain takes.
class TestDeviceId final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_services.start());
        m_services.installEnvironment();
    }

    void init()
    {
        QFile::remove(AppSettings::homeDirectory() + "/device-id");
        JXKeychainUtils::forgetCachedUUIDForTesting();
        m_services.data().clearRequests();
        m_services.data().setReply("GET", "/x", FakeReply::envelope(200));
    }

    void cleanup() { JXKeychainUtils::setKeychainForTesting({}, {}); }

    void requestWaitsForTheKeychainNotTheInterface()
    {
        auto keychain = std::make_shared<HangingKeychain>();
        keychain->stored = QString::fromLatin1(kKeychainUuid);
        install(keychain);
        bool answered = false;
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
            AppSettings::dataUrl() + "/x", {}, false, true, {}, &m_screen,
            [&](const JXResponseModel &) { answered = true; }, {});
        // The call came back while the keychain is still being asked, and the interface runs on.
        QTRY_VERIFY(keychain->reading);
        QVERIFY(!keychain->readAnswered);
        bool ticked = false;
        QTimer::singleShot(0, this, [&] { ticked = true; });
        QTRY_VERIFY(ticked);
        QVERIFY(!JXKeychainUtils::isReady());
        QCOMPARE(m_services.data().requestCount(), 0);

        keychain->readMayAnswer.release();
        QTRY_VERIFY_WITH_TIMEOUT(answered, 10'000);
        // It went out with the keychain's identifier, which the file now mirrors.
        QCOMPARE(m_services.data().lastRequest().header("CustomOnlyKey"), QByteArray(kKeychainUuid));
        QCOMPARE(JXKeychainUtils::getUUIDByKeyChain(), QString::fromLatin1(kKeychainUuid));
        QFile file(AppSettings::homeDirectory() + "/device-id");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(kKeychainUuid));
    }

    void fileAnswersAtOnceWhileTheKeychainHangs()
    {
        {
            QFile file(AppSettings::homeDirectory() + "/device-id");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kKeychainUuid);
        }
        auto keychain = std::make_shared<HangingKeychain>();
        install(keychain);
        JXKeychainUtils::prepare();
        QTRY_VERIFY(keychain->reading);
        // Asked synchronously (photo uploads do), the file answers without waiting.
        QCOMPARE(JXKeychainUtils::getUUIDByKeyChain(), QString::fromLatin1(kKeychainUuid));
        QVERIFY(!keychain->readAnswered);
        keychain->readMayAnswer.release();
        // The keychain held nothing: it learns the identifier, on its own thread.
        QTRY_VERIFY(keychain->writing);
        keychain->writeMayFinish.release();
        QCOMPARE(JXKeychainUtils::getUUIDByKeyChain(), QString::fromLatin1(kKeychainUuid));
    }

    void hangingWriteDoesNotHoldUpRequests()
    {
        auto keychain = std::make_shared<HangingKeychain>();
        install(keychain);
        keychain->readMayAnswer.release(); // an empty keychain, answering at once
        bool answered = false;
        JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
            AppSettings::dataUrl() + "/x", {}, false, true, {}, &m_screen,
            [&](const JXResponseModel &) { answered = true; }, {});
        QTRY_VERIFY_WITH_TIMEOUT(answered, 10'000);
        QTRY_VERIFY(keychain->writing); // still writing the fresh identifier
        const QByteArray sent = m_services.data().lastRequest().header("CustomOnlyKey");
        QCOMPARE(sent.size(), 36);
        QCOMPARE(JXKeychainUtils::getUUIDByKeyChain().toLatin1(), sent);
        keychain->writeMayFinish.release();
    }

private:
    FakeServices m_services;
    RecordingFeedback m_feedback{RecordingFeedback::Install::Yes};
    QObject m_screen;
};

QTEST_MAIN(TestDeviceId)
#include "tst_device_id.moc"
