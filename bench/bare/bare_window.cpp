// The yardstick of the launch benchmark: a bare Qt window showing a line of Chinese text, nothing
// else linked. It writes "nomvara-startup window-shown <ms since main>" to stderr once the text
// has been painted, and stays until it is ended.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include <cstdio>

namespace {

class FirstPaint final : public QObject
{
public:
    explicit FirstPaint(const QElapsedTimer &since) : m_since(since) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            const QElapsedTimer since = m_since;
            QTimer::singleShot(0, qApp, [since] {
                std::fprintf(stderr, "nomvara-startup window-shown %lld\n", static_cast<long long>(since.elapsed()));
                std::fflush(stderr);
            });
        }
        return false;
    }

private:
    QElapsedTimer m_since;
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    FirstPaint firstPaint(sinceMain);
    app.installEventFilter(&firstPaint);
    QLabel label(QStringLiteral("轻断食 · 科学断食，轻松瘦身"));
    label.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 18));
    label.setAlignment(Qt::AlignCenter);
    label.resize(375, 667);
    label.show();
    return app.exec();
}
