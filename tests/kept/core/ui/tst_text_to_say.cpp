/*
 * Drives the speech queue through a fake backend that records utterances and finishes them on
 * demand, so the order of speech can be checked without sound. A played text goes straight to the
 * backend when the player is idle and waits in the queue otherwise. When an utterance finishes,
 * the player enters a pause, and the end of that pause starts the next text. Most steps end the
 * pause by hand; one test leaves it to the real timer. The last test checks the conversion to Qt's
 * speech scales and needs no player.
 */
#include "kept/core/ui/CXTextToSay.h"
#include "kept/core/ui/CXTextToSayQtBackend.h"
#include "tests/kept/core/ui/FakeSpeechBackend.h"

#include <QTest>

class TestTextToSay final : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void setDefaults_data();
    void setDefaults();
    void queueWithPauseAfterEach();
    void emptyTextIgnored();
    void stopDropsQueue();
    void pauseTimerDrivesQueue();
    void qtScales();

private:
    // The raw pointer has to be taken before the move, which leaves the local unique_ptr empty.
    // The player owns the backend from then on, so the pointer handed out is good for as long as
    // the player lives. The caller owns the player.
    static CXTextToSay *makePlayer(FakeSpeechBackend **backend)
    {
        auto fake = std::make_unique<FakeSpeechBackend>();
        *backend = fake.get();
        return new CXTextToSay(std::move(fake));
    }
};

void TestTextToSay::defaults()
{
    FakeSpeechBackend *backend = nullptr;
    std::unique_ptr<CXTextToSay> player(makePlayer(&backend));
    // Until setDefaultWithVolume is called the three values are 0, not the 1 that a -1 argument
    // would give.
    QCOMPARE(player->rate(), 0.0f);
    QCOMPARE(player->volume(), 0.0f);
    QCOMPARE(player->pitchMultiplier(), 0.0f);
    QCOMPARE(player->player(), backend);
}

void TestTextToSay::setDefaults_data()
{
    // The column types must match the QFETCH types and the streamed literals exactly, hence float
    // for volume and double for rate and pitch.
    QTest::addColumn<float>("volume");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("pitch");
    QTest::addColumn<float>("expectedVolume");
    QTest::addColumn<float>("expectedRate");
    QTest::addColumn<float>("expectedPitch");
    QTest::newRow("shared defaults") << 1.0f << 0.5 << 1.0 << 1.0f << 0.5f << 1.0f;
    // An argument of -1 stands for "use 1.0", and each argument is treated on its own: in the
    // mixed row the rate becomes 1 while 0.3 and 1.5 are kept.
    QTest::newRow("all -1") << -1.0f << -1.0 << -1.0 << 1.0f << 1.0f << 1.0f;
    QTest::newRow("mixed") << 0.3f << -1.0 << 1.5 << 0.3f << 1.0f << 1.5f;
}

void TestTextToSay::setDefaults()
{
    QFETCH(float, volume);
    QFETCH(double, rate);
    QFETCH(double, pitch);
    QFETCH(float, expectedVolume);
    QFETCH(float, expectedRate);
    QFETCH(float, expectedPitch);
    FakeSpeechBackend *backend = nullptr;
    std::unique_ptr<CXTextToSay> player(makePlayer(&backend));
    player->setDefaultWithVolume(volume, rate, pitch);
    QCOMPARE(player->volume(), expectedVolume);
    QCOMPARE(player->rate(), expectedRate);
    QCOMPARE(player->pitchMultiplier(), expectedPitch);
    // Playing shows that the stored values travel with the utterance to the backend, along with
    // the fixed language and the half-second delay.
    player->play(QStringLiteral("开始断食"));
    QCOMPARE(backend->spoken.size(), 1);
    const CXUtterance &utterance = backend->spoken.first();
    QCOMPARE(utterance.language, QStringLiteral("zh-CN"));
    QCOMPARE(utterance.volume, expectedVolume);
    QCOMPARE(utterance.rate, expectedRate);
    QCOMPARE(utterance.pitchMultiplier, expectedPitch);
    QCOMPARE(utterance.postUtteranceDelayMs, 500);
}

void TestTextToSay::queueWithPauseAfterEach()
{
    FakeSpeechBackend *backend = nullptr;
    std::unique_ptr<CXTextToSay> player(makePlayer(&backend));
    player->setDefaultWithVolume(1, 0.5, 1);
    player->play(QStringLiteral("第一句"));
    player->play(QStringLiteral("第二句"));
    // The second waits behind the first.
    QCOMPARE(backend->spoken.size(), 1);
    // The count covers waiting texts and leaves out the one being spoken: two played, one pending.
    QCOMPARE(player->pendingCount(), 1);

    // Finishing does not start the next text by itself. It opens the pause, and pauseFinished(),
    // called directly here to save the wait, starts the second text.
    backend->finishCurrent();
    // Half a second of quiet before the next.
    QVERIFY(player->isPausing());
    QCOMPARE(backend->spoken.size(), 1);
    player->pauseFinished();
    QCOMPARE(backend->spoken.size(), 2);
    QCOMPARE(backend->spoken.at(1).text, QStringLiteral("第二句"));

    // A text played during the pause after the last one also waits for the pause.
    backend->finishCurrent();
    QVERIFY(player->isPausing());
    player->play(QStringLiteral("第三句"));
    QCOMPARE(backend->spoken.size(), 2);
    player->pauseFinished();
    QCOMPARE(backend->spoken.size(), 3);
    // The pause also follows the last text. Once it ends with nothing queued, the player is idle
    // again.
    backend->finishCurrent();
    player->pauseFinished();
    QVERIFY(!player->isSpeaking());
    QCOMPARE(player->pendingCount(), 0);
}

void TestTextToSay::emptyTextIgnored()
{
    FakeSpeechBackend *backend = nullptr;
    std::unique_ptr<CXTextToSay> player(makePlayer(&backend));
    // A null string and an empty one are both dropped before they reach the backend or change the
    // speaking state.
    player->play(QString());
    player->play(QStringLiteral(""));
    QVERIFY(backend->spoken.isEmpty());
    QVERIFY(!player->isSpeaking());
}

void TestTextToSay::stopDropsQueue()
{
    FakeSpeechBackend *backend = nullptr;
    std::unique_ptr<CXTextToSay> player(makePlayer(&backend));
    player->play(QStringLiteral("一"));
    player->play(QStringLiteral("二"));
    // Stopping covers both texts: the backend is told once to end the first, and the second leaves
    // the queue unspoken.
    player->stopSpeaking();
    QCOMPARE(backend->stops, 1);
    QCOMPARE(player->pendingCount(), 0);
    QVERIFY(!player->isSpeaking());
    // A late "finished" from the stopped utterance starts nothing.
    backend->finishCurrent();
    QVERIFY(!player->isPausing());
    QCOMPARE(backend->spoken.size(), 1);
    // The player works again afterwards.
    player->play(QStringLiteral("三"));
    // The two spoken texts are the first and the third. The second was dropped by the stop and
    // does not come back.
    QCOMPARE(backend->spoken.size(), 2);
}

void TestTextToSay::pauseTimerDrivesQueue()
{
    FakeSpeechBackend *backend = nullptr;
    std::unique_ptr<CXTextToSay> player(makePlayer(&backend));
    player->play(QStringLiteral("一"));
    player->play(QStringLiteral("二"));
    // Nothing calls pauseFinished() here. The waiting macro runs the event loop, which lets the
    // timer fire, and its 3000 ms limit leaves ample room for the 500 ms pause on a slow machine.
    backend->finishCurrent();
    // The real timer ends the pause too (bounded wait, no fixed sleep).
    QTRY_COMPARE_WITH_TIMEOUT(backend->spoken.size(), 2, 3000);
}

// Qt's scales run from -1 to 1 with 0 as normal. Rate fits 2 * r - 1, so 0.5 gives 0. Pitch fits a
// base-two logarithm, so 2 gives 1 and 0.5 gives -1. A pitch of 0 has no logarithm and maps to
// normal, while a rate of 0 is the slowest speed.
void TestTextToSay::qtScales()
{
    QCOMPARE(CXTextToSayQtBackend::qtRate(0.5f), 0.0);
    QCOMPARE(CXTextToSayQtBackend::qtRate(1.0f), 1.0);
    QCOMPARE(CXTextToSayQtBackend::qtRate(0.0f), -1.0);
    QCOMPARE(CXTextToSayQtBackend::qtPitch(1.0f), 0.0);
    QCOMPARE(CXTextToSayQtBackend::qtPitch(2.0f), 1.0);
    QCOMPARE(CXTextToSayQtBackend::qtPitch(0.5f), -1.0);
    QCOMPARE(CXTextToSayQtBackend::qtPitch(0.0f), 0.0);
}

QTEST_MAIN(TestTextToSay)
#include "tst_text_to_say.moc"
