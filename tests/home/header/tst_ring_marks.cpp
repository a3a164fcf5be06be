#include "home/header/HomeRingView.h"
#include "home/header/homeHeaderView.h"
#include "platform/ui/Animation.h"

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QTest>

// The stage marks on the ring clock: painted, one per point of the ring, whatever the reply holds.
class TestRingMarks final : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animation::setEnabled(false); }
    void manyMarksAreDrawnNotBuilt();
    void marksOnOnePointAreDrawnOnce();
    void aMarkFillsItsSquareAtAnyRatio_data();
    void aMarkFillsItsSquareAtAnyRatio();
};

namespace {
PlanEntity planWithMarks(const QJsonArray &dots)
{
    return PlanEntity(QJsonObject{{"mod", "1"},
                                  {"type", "1"},
                                  {"button", "开始进食"},
                                  {"current_duration", "3600"},
                                  {"current_remaining", "7200"},
                                  {"current_time_dot", "0.3"},
                                  {"blood_glucose_dot", dots}});
}
} // namespace

void TestRingMarks::manyMarksAreDrawnNotBuilt()
{
    QJsonArray dots;
    for (int i = 0; i < 20000; ++i)
        dots.append(QJsonObject{{"icon", ""}, {"time_dot", QString::number(i / 20000.0, 'f', 6)}});
    homeHeaderView header(QRect(0, 0, 375, 450));
    const qsizetype widgets = header.findChildren<QWidget *>().size();
    header.setDict(planWithMarks(dots));
    HomeRingView *ring = header.backView();
    // No widget per mark; at most one mark per whole point the ring's 565-point circle passes.
    QCOMPARE(header.findChildren<QWidget *>().size(), widgets);
    QVERIFY2(ring->marks().size() > 300 && ring->marks().size() <= 1000,
             qPrintable(QString::number(ring->marks().size())));
    // They are painted: the ring looks different without them.
    auto paint = [ring] {
        QImage image(ring->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        ring->render(&p);
        return image;
    };
    const QImage withMarks = paint();
    ring->clearMarks();
    QVERIFY(paint() != withMarks);
}

void TestRingMarks::marksOnOnePointAreDrawnOnce()
{
    homeHeaderView header(QRect(0, 0, 375, 450));
    header.setDict(planWithMarks(QJsonArray{QJsonObject{{"icon", "http://127.0.0.1:1/a.png"}, {"time_dot", "0.5"}},
                                            QJsonObject{{"icon", "http://127.0.0.1:1/c.png"}, {"time_dot", "0.25"}},
                                            QJsonObject{{"icon", "http://127.0.0.1:1/b.png"}, {"time_dot", "0.5"}}}));
    const QList<HomeRingView::Mark> &marks = header.backView()->marks();
    QCOMPARE(marks.size(), 2);
    // The later mark on the same point is the one on top.
    QCOMPARE(marks.at(0).icon, QUrl("http://127.0.0.1:1/b.png"));
    QCOMPARE(marks.at(0).position, 0.5);
    QCOMPARE(marks.at(1).icon, QUrl("http://127.0.0.1:1/c.png"));
}

void TestRingMarks::aMarkFillsItsSquareAtAnyRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
    QTest::newRow("3x") << 3.0;
}

void TestRingMarks::aMarkFillsItsSquareAtAnyRatio()
{
    // A mark a quarter of the way round sits at three o'clock, centred on (215, 125): its picture
    // (the orange placeholder disc, 22 points across) reaches 9 points to its right, past the track.
    QFETCH(qreal, ratio);
    homeHeaderView header(QRect(0, 0, 375, 450));
    header.setDict(planWithMarks(QJsonArray{QJsonObject{{"icon", ""}, {"time_dot", "0.25"}}}));
    HomeRingView *ring = header.backView();
    QImage image(QSize(250, 250) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter p(&image);
    ring->render(&p);
    p.end();
    const QColor edge = image.pixelColor(QPoint(224, 125) * ratio);
    QVERIFY2(edge.red() > 200 && edge.blue() < 120, qPrintable(edge.name()));
}

// On a screen of ratio 2, as phones and many desktops are: pictures come with ratios of their own.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestRingMarks test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ring_marks.moc"
