// The ring clock of a plan that shows no remaining row (plan "17"): its phase button and its counter.
#include "fakes/MockClock.h"
#include "home/RingGeometry.h"
#include "home/header/HomeRingView.h"
#include "home/header/homeHeaderView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

class TestHeaderView final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animation::setEnabled(false); }
    void planSeventeenWithModOneCanBeEnded();
    void noMarkCoversTheLoneCounter_data();
    void noMarkCoversTheLoneCounter();
};

namespace {
PlanEntity planSeventeen(const QString &mod, const QString &duration)
{
    return PlanEntity(QJsonObject{{"plan_id", "17"},
                                  {"title", "18:6 燃脂断食"},
                                  {"mod", mod},
                                  {"type", "1"},
                                  {"button", "结束断食"},
                                  {"current_duration", duration},
                                  {"current_remaining", "7200"},
                                  {"current_time_dot", "0.3"}});
}

// The bounding box of what is painted on a label, in its own coordinates: every pixel that differs
// from its top-left corner (the label's background).
QRect inkOf(QLabel *label)
{
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal ratio = image.devicePixelRatio();
    const QRgb background = image.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(int(x / ratio), int(y / ratio), 1, 1);
    return ink;
}
} // namespace

void TestHeaderView::planSeventeenWithModOneCanBeEnded()
{
    MockClock clock;
    ScopedClock scoped(clock);
    homeHeaderView header(QRect(0, 0, 375, 450));
    header.show();
    header.setDict(planSeventeen(QStringLiteral("1"), QStringLiteral("90")));
    // mod "1": the user ends the phase, so the button is there with the reply's title and colour.
    QVERIFY(header.nomvaraeButton()->isVisibleTo(&header));
    QCOMPARE(header.nomvaraeButton()->title(), QStringLiteral("结束断食"));
    QCOMPARE(header.model().display().buttonColor, QStringLiteral("#FFAA47"));
    QVERIFY(header.rect().contains(header.nomvaraeButton()->geometry()));
    QList<bool> taps;
    header.headerBlock = [&taps](bool timeLeft) { taps << timeLeft; };
    QTest::mouseClick(header.nomvaraeButton(), Qt::LeftButton);
    QCOMPARE(taps, QList<bool>{true});
    // The remaining, start and end rows stay hidden in this plan.
    QVERIFY(header.shengyuTime()->isHidden());
    QVERIFY(header.startTime()->isHidden());

    // Another mod leaves the button as it was: here, shown.
    header.setDict(planSeventeen(QStringLiteral("2"), QStringLiteral("90")));
    QVERIFY(header.nomvaraeButton()->isVisibleTo(&header));
    homeHeaderView fresh(QRect(0, 0, 375, 450));
    fresh.show();
    fresh.setDict(planSeventeen(QStringLiteral("2"), QStringLiteral("90")));
    QVERIFY(fresh.nomvaraeButton()->isHidden());
}

void TestHeaderView::noMarkCoversTheLoneCounter_data()
{
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("shown");
    QTest::newRow("minutes") << "90"
                             << "00:01:30";
    QTest::newRow("a day and more") << "88888"
                                    << "24:41:28";
    QTest::newRow("past 99 hours") << "360000"
                                   << "100:00:00";
}

void TestHeaderView::noMarkCoversTheLoneCounter()
{
    MockClock clock;
    ScopedClock scoped(clock);
    QFETCH(QString, duration);
    homeHeaderView header(QRect(0, 0, 375, 450));
    header.show();
    header.setDict(planSeventeen(QStringLiteral("1"), duration));
    QTEST(header.eatTime()->text(), "shown");
    QVERIFY(QTest::qWaitForWindowExposed(&header));

    // Ink of the counter and of its caption, in the ring's coordinates (both lie in the ring area).
    QList<QRect> inks;
    for (QLabel *label : {header.eatTime(), header.eatLabel()}) {
        QCOMPARE(label->parentWidget(), static_cast<QWidget *>(header.backView()));
        const QRect ink = inkOf(label);
        QVERIFY2(!ink.isEmpty(), qPrintable(label->text()));
        inks << ink.translated(label->geometry().topLeft());
    }
    // The digits are still large enough to read.
    QVERIFY(inks.first().height() >= 16);
    // A stage mark may sit anywhere on the ring.
    for (int step = 0; step <= 720; ++step) {
        const QPointF at = RingGeometry::pointAt(qMax(RingGeometry::minimumProgress, step / 720.0));
        const QRectF mark(at - QPointF(12, 12), QSizeF(24, 24));
        for (const QRect &ink : std::as_const(inks))
            QVERIFY2(!mark.intersects(QRectF(ink)),
                     qPrintable(QStringLiteral("a mark at %1 of the ring covers the counter").arg(step / 720.0)));
    }
}

QTEST_MAIN(TestHeaderView)
#include "tst_header_view.moc"
