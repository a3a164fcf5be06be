#include "core/ui/JXUtils.h"

#include "core/UserDefaults.h"
#include "platform/services/TrackingAuthorization.h"
#include "platform/ui/Fonts.h"
#include "tests/support/FakeTracking.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

// The two general operations the app calls; the others are tested with the kept code
// (tests/kept/core/ui/tst_general_utils).
class TestUtils final : public QObject
{
    Q_OBJECT

private slots:
    void textHeight();
    void lineBreaksAreCounted();
    void idfaStoredOnlyWhenAuthorized_data();
    void idfaStoredOnlyWhenAuthorized();
};

void TestUtils::textHeight()
{
    const QFontMetricsF metrics(Fonts::regular(15));
    const qreal line = metrics.height();
    // One short line is one line high.
    const qreal one = JXUtils::heightWithLabel(QStringLiteral("断食"), 15, 300);
    QVERIFY(one > 0);
    QVERIFY(qAbs(one - line) < line * 0.5);
    // Chinese text breaks between ideographs: 40 characters at 15 pt in 150 pt need several lines.
    const QString tip = QString(40, QChar(0x65AD));
    const qreal wrapped = JXUtils::heightWithLabel(tip, 15, 150);
    QVERIFY2(wrapped >= one * 3.5, qPrintable(QString::number(wrapped)));
    // A narrower width never gives a lower height; a long word without spaces still wraps.
    QVERIFY(JXUtils::heightWithLabel(tip, 15, 100) >= wrapped);
    QVERIFY(JXUtils::heightWithLabel(QString(60, QLatin1Char('a')), 15, 80) > one * 2);
    // Bigger type is taller.
    QVERIFY(JXUtils::heightWithLabel(QStringLiteral("断食"), 30, 300) > one * 1.5);
    QCOMPARE(JXUtils::heightWithLabel(QString(), 15, 300), 0.0);
}

void TestUtils::lineBreaksAreCounted()
{
    const qreal one = JXUtils::heightWithLabel(QStringLiteral("断食"), 15, 300);
    // Each line break starts a line, as a label draws it.
    QCOMPARE(JXUtils::heightWithLabel(QStringLiteral("断食\n断食"), 15, 300), one * 2);
    QCOMPARE(JXUtils::heightWithLabel(QStringLiteral("断食\r\n断食\n断食"), 15, 300), one * 3);
    // Three paragraphs of a tip need the height a word-wrapping label gives them.
    const QString tip =
        QStringLiteral("第一段：断食期间多喝水。\n第二段：可以喝黑咖啡和茶，不加糖。\n第三段：进食窗口内吃"
                       "足蛋白质和蔬菜，避免暴饮暴食。");
    QLabel label(tip);
    label.setFont(Fonts::regular(15));
    label.setWordWrap(true);
    const qreal measured = JXUtils::heightWithLabel(tip, 15, 200);
    QVERIFY2(qAbs(measured - label.heightForWidth(200)) <= 2,
             qPrintable(QStringLiteral("%1 vs %2").arg(measured).arg(label.heightForWidth(200))));
    QVERIFY(measured >= one * 3);
}

void TestUtils::idfaStoredOnlyWhenAuthorized_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stored");
    QTest::newRow("authorized") << int(TrackingAuthorization::Authorized) << "6D92078A-8246-4BA4-AE5B-76104861E7DC";
    QTest::newRow("denied keeps earlier") << int(TrackingAuthorization::Denied) << "EARLIER";
    QTest::newRow("restricted keeps earlier") << int(TrackingAuthorization::Restricted) << "EARLIER";
    QTest::newRow("not determined keeps earlier") << int(TrackingAuthorization::NotDetermined) << "EARLIER";
}

void TestUtils::idfaStoredOnlyWhenAuthorized()
{
    QFETCH(int, status);
    QFETCH(QString, stored);
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(QStringLiteral("EARLIER"), QStringLiteral("IDFA"));
    FakeTracking tracking(status);
    TrackingAuthorization::setShared(&tracking);
    JXUtils::getIDFA();
    // The answer comes later, never inside the call.
    QCOMPARE(defaults.stringForKey(QStringLiteral("IDFA")), QStringLiteral("EARLIER"));
    QCOMPARE(tracking.requests, 1);
    QCoreApplication::processEvents();
    QTRY_COMPARE_WITH_TIMEOUT(defaults.stringForKey(QStringLiteral("IDFA")), stored, 1000);
    TrackingAuthorization::setShared(nullptr);
}

QTEST_MAIN(TestUtils)
#include "tst_utils.moc"
