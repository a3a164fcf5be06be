#include "home/header/CachedTextLabel.h"

#include <QImage>
#include <QTest>

// The clock's digits are drawn from a cache: a changed text, size or pixel ratio must show at once.
class TestCachedTextLabel final : public QObject
{
    Q_OBJECT
private slots:
    void redrawsWhatChanged();
};

namespace {
QImage paint(QWidget &w, qreal ratio)
{
    QImage image((QSizeF(w.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    w.render(&image);
    return image;
}
} // namespace

void TestCachedTextLabel::redrawsWhatChanged()
{
    CachedTextLabel label(QColor(QStringLiteral("#333333")), nullptr);
    label.setAlignment(Qt::AlignCenter);
    label.resize(200, 50);
    label.setText(QStringLiteral("09:30:15"));
    const QImage first = paint(label, 3.0);
    QCOMPARE(paint(label, 3.0), first);

    label.setText(QStringLiteral("09:30:16"));
    const QImage next = paint(label, 3.0);
    QVERIFY(next != first);

    label.setText(QStringLiteral("09:30:15"));
    QCOMPARE(paint(label, 3.0), first);
    QCOMPARE(paint(label, 1.0).size(), QSize(200, 50));
    QCOMPARE(paint(label, 3.0), first);

    // An emptied label shows no trace of the old digits.
    label.setText(QString());
    const QImage empty = paint(label, 3.0);
    QVERIFY(empty != first);
    label.setText(QStringLiteral(" "));
    QCOMPARE(paint(label, 3.0), empty);
}

QTEST_MAIN(TestCachedTextLabel)
#include "tst_cached_text_label.moc"
