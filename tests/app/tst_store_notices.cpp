// What the store has to say reaches the user once, on the window: a damaged file found at start,
// a write that fails while the app runs.
#include "AppTestSupport.h"

#include "app/AppDelegate.h"
#include "core/AppSettings.h"
#include "core/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Window.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {
// The search covers the whole tree under the window, so an alert counts until it is destroyed,
// whether or not it is visible. No window gives an empty list.
QList<Alert *> alertsOn(Window *window)
{
    return window ? window->findChildren<Alert *>() : QList<Alert *>();
}
} // namespace

class TestStoreNotices final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpShellScreens();
        pointServicesAtAClosedPort();
    }

    void init()
    {
        // The shared store goes before its files, so that the next standardUserDefaults() reads
        // what the case itself has put on disk.
        UserDefaults::resetStandardUserDefaults();
        QFile::remove(path());
        QFile::remove(path() + ".damaged");
    }

    void aDamagedStoreIsSaidOnceAtStart()
    {
        {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The section header lacks its closing bracket, which is the damage; the UID line is
            // whole, and its value is still expected to be read.
            file.write("[General\nUID=\"80012345\"\n");
        }
        // ignoreMessage() also fails the case when no such warning comes, so the warning is
        // required here and not just kept out of the output.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is damaged"));
        // The store is opened before the window stands (the start screen reads it).
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey("UID"), QStringLiteral("80012345"));
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions({});
        QTRY_COMPARE(alertsOn(delegate.window()).size(), 1);
        Alert *alert = alertsOn(delegate.window()).first();
        QCOMPARE(alert->message(), AppDelegate::storeNoticeText(UserDefaults::Notice::Damaged));
        alert->tap(0);
        QTRY_VERIFY(alertsOn(delegate.window()).isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(alertsOn(delegate.window()).isEmpty());
    }

    void aFailedWriteIsSaidOnce()
    {
        AppDelegate delegate;
        delegate.didFinishLaunchingWithOptions({});
        QCoreApplication::processEvents();
        QVERIFY(alertsOn(delegate.window()).isEmpty());
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.synchronize();
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // A write past the size limit raises SIGXFSZ, which by default ends the process. Ignored,
        // it lets the write fail with an error the store can report.
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Only the soft limit is lowered, so the saved one can be put back without privileges. The
        // 2000 characters set below cannot fit in 256 bytes.
        limited.rlim_cur = 256;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be saved"));
        defaults.setObject(QString(2000, QLatin1Char('x')), "USERINFO");
        defaults.synchronize();
        // A second change under the same limit: both failures together may raise one alert only.
        defaults.setObject("again", "K");
        defaults.synchronize();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, handler);
        QTRY_COMPARE(alertsOn(delegate.window()).size(), 1);
        QCOMPARE(alertsOn(delegate.window()).first()->message(),
                 AppDelegate::storeNoticeText(UserDefaults::Notice::CannotSave));
    }

private:
    static QString path() { return AppSettings::homeDirectory() + "/userdefaults.ini"; }
};

QTEST_MAIN(TestStoreNotices)
#include "tst_store_notices.moc"
