/*
 * Checks that the user identifier is kept as text under one key of the defaults store, that a
 * change notifies observers with the value it replaced, and that ordinary and upload headers carry
 * the same value. Identity and store are shared by the whole process, so init() empties the store
 * before each test.
 */
#include "core/JXNetworkingRequestManager.h"
#include "core/NotificationCenter.h"
#include "core/UserDefaults.h"
#include "core/UserIdentity.h"

#include <QTest>

// The identifier keeps its stored key and text form, and both header roads carry the same value.
class TestUserIdentity final : public QObject
{
    Q_OBJECT

private slots:
    void init() { UserDefaults::standardUserDefaults().replaceAll({}); }

    void storedAsTextUnderItsKey()
    {
        QVERIFY(!UserIdentity::isStored());
        QCOMPARE(UserIdentity::uid(), QString());
        UserIdentity::setUid(QStringLiteral("80012345"));
        // Comparing the whole store also proves that no second key was written.
        QCOMPARE(UserDefaults::standardUserDefaults().dictionaryRepresentation(),
                 (QMap<QString, QString>{{QStringLiteral("UID"), QStringLiteral("80012345")}}));
        QCOMPARE(UserIdentity::uid(), QStringLiteral("80012345"));
        UserIdentity::clear();
        QVERIFY(!UserIdentity::isStored());
    }

    void emptyValueIsStoredButNone()
    {
        // A null string still creates an entry, so being stored and being non-empty are separate
        // questions.
        UserIdentity::setUid(QString());
        QVERIFY(UserIdentity::isStored());
        QVERIFY(UserIdentity::uid().isEmpty());
    }

    void aChangeIsAnnouncedWithThePreviousIdentifier()
    {
        QObject observer;
        QStringList previous;
        NotificationCenter::defaultCenter().addObserver(&observer, KNotificationUserIdentifierChanged,
                                                        [&](const QVariant &o) { previous << o.toString(); });
        UserIdentity::setUid(QStringLiteral("guest-1"));
        UserIdentity::setUid(QStringLiteral("guest-1")); // the same again: nothing changed
        UserIdentity::setUid(QStringLiteral("account-7"));
        UserIdentity::clear();
        UserIdentity::clear();
        // Five calls give three notices: the first set reports an empty value, the change reports
        // guest-1 and the clear reports account-7. The repeated set and the second clear stay
        // silent.
        QCOMPARE(previous, (QStringList{QString(), QStringLiteral("guest-1"), QStringLiteral("account-7")}));
        // A rewrite of the whole store announces through changedFrom.
        UserDefaults::standardUserDefaults().replaceAll({{UserIdentity::key(), QStringLiteral("other")}});
        // The argument is compared with what the store holds now. It holds "other", so "other" is
        // no change, while account-7 below is announced.
        UserIdentity::changedFrom(QStringLiteral("other"));
        QCOMPARE(previous.size(), 3);
        UserIdentity::changedFrom(QStringLiteral("account-7"));
        QCOMPARE(previous.last(), QStringLiteral("account-7"));
    }

    void bothHeaderRoadsCarryOneValue()
    {
        UserIdentity::setUid(QStringLiteral("u-1"));
        const auto value = [](const JXHeaders &headers) {
            for (const auto &header : headers) {
                if (header.first == "uid")
                    return header.second;
            }
            // Tells a missing header from one sent with an empty value.
            return QByteArray("(none)");
        };
        QCOMPARE(value(JXNetworkingRequestManager::headersFor(QStringLiteral("http://127.0.0.1:1/a"), true)),
                 QByteArray("u-1"));
        QCOMPARE(value(JXNetworkingRequestManager::uploadHeaders()), QByteArray("u-1"));
        QCOMPARE(UserIdentity::headerValue(), QByteArray("u-1"));
    }
};

QTEST_MAIN(TestUserIdentity)
#include "tst_user_identity.moc"
