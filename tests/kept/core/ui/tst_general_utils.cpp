#include "core/ui/TextSize.h"
#include "core/ui/ViewExtensions.h"
#include "kept/core/ui/AttributedText.h"
#include "kept/core/ui/JXGeneralUtils.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestGeneralUtils final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void textWidth();
    void lineBreaksAreMeasured();
    void shadowAlwaysHasRadiusFive();

    void validators_data();
    void validators();
    void identityNumber_data();
    void identityNumber();
    void bankCard_data();
    void bankCard();

    void versionCompare_data();
    void versionCompare();

    void linkQuery_data();
    void linkQuery();

    void jsonHelpers();
    void isEmpty();
    void dispatchParameters();
    void documentFilePath_data();
    void documentFilePath();
    void image2DataUrl();
    void deviceFigures();
    void fileSizeText_data();
    void fileSizeText();
    void md5();

    void saveToAlbum();
    void saveToAlbumRefusesPathNames();
    void titleLabelIsPlainText();
    void gradientAndShadow();

private:
    QTemporaryDir m_pictures;
};

void TestGeneralUtils::initTestCase()
{
    // Keep saved pictures out of the real pictures folder.
    QVERIFY(m_pictures.isValid());
    const QString config = m_pictures.filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_PICTURES_DIR=\"" + m_pictures.filePath(QStringLiteral("Pictures")).toUtf8() +
               "\"\n"
               "XDG_DOCUMENTS_DIR=\"" +
               m_pictures.filePath(QStringLiteral("Documents")).toUtf8() + "\"\n");
    dirs.close();
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    QCOMPARE(JXGeneralUtils::photoLibraryPath(), m_pictures.filePath(QStringLiteral("Pictures")));
}

void TestGeneralUtils::textWidth()
{
    const qreal narrow = JXGeneralUtils::widthWithLabel(QStringLiteral("16:8"), 15, 20);
    const qreal wide = JXGeneralUtils::widthWithLabel(QStringLiteral("16:8 轻断食计划"), 15, 20);
    QVERIFY(narrow > 5);
    QVERIFY(wide > narrow);
    QCOMPARE(JXGeneralUtils::widthWithLabel(QString(), 15, 20), 5.0);
    // One line only: the width grows with the text, never wraps.
    QVERIFY(JXGeneralUtils::widthWithLabel(QString(50, QChar(0x65AD)), 15, 20) > 50 * 10);
}

void TestGeneralUtils::lineBreaksAreMeasured()
{
    // Width: the widest line, not the lines added together.
    QCOMPARE(JXGeneralUtils::widthWithLabel(QStringLiteral("断食\n断食"), 15, 20),
             JXGeneralUtils::widthWithLabel(QStringLiteral("断食"), 15, 20));
    const QFont font = Fonts::regular(15);
    const QSizeF size = TextSize::sizeWithText(QStringLiteral("断食\n断食"), font, QSizeF(300, 1000));
    const QSizeF single = TextSize::sizeWithText(QStringLiteral("断食"), font, QSizeF(300, 1000));
    QCOMPARE(size.width(), single.width());
    QVERIFY(size.height() >= single.height() * 2);
    QCOMPARE(TextSize::getLableWithByHeight(QStringLiteral("断食\n断食"), 20, font),
             TextSize::getLableWithByHeight(QStringLiteral("断食"), 20, font));
    AttributedText twoLines(QStringLiteral("断食\n断食"));
    AttributedText oneLine(QStringLiteral("断食"));
    QVERIFY(twoLines.getAttributedStringLabelHeightByWidth(300, font) >=
            oneLine.getAttributedStringLabelHeightByWidth(300, font) * 2);
}

void TestGeneralUtils::shadowAlwaysHasRadiusFive()
{
    QWidget plain;
    ViewExt::rounded(&plain, 12, 1, Qt::red);
    ViewExt::addShadow(&plain);
    QCOMPARE(ViewExt::cornerRadius(&plain), 5.0);
    QWidget fresh;
    ViewExt::addShadow(&fresh);
    QCOMPARE(ViewExt::cornerRadius(&fresh), 5.0);
    QVERIFY(qobject_cast<QGraphicsDropShadowEffect *>(fresh.graphicsEffect()));
}

void TestGeneralUtils::validators_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("user password mixed") << "user"
                                         << "abc123" << true;
    QTest::newRow("user password digits only") << "user"
                                               << "123456" << false;
    QTest::newRow("user password letters only") << "user"
                                                << "abcdef" << false;
    QTest::newRow("user password short") << "user"
                                         << "ab12" << false;
    QTest::newRow("user password 19") << "user"
                                      << "abcdefghij123456789" << false;
    QTest::newRow("user password underscore") << "user"
                                              << "abc_123" << false;
    QTest::newRow("psw 8 with underscore") << "psw"
                                           << "abc_1234" << true;
    QTest::newRow("psw 7") << "psw"
                           << "abc1234" << false;
    QTest::newRow("psw 17") << "psw"
                            << "abcdefgh123456789" << false;
    QTest::newRow("psw newline tail") << "psw"
                                      << "abcd1234\n"
                                      << false;
    QTest::newRow("email") << "email"
                           << "li.na+fast@mail.example.cn" << true;
    QTest::newRow("email no tld") << "email"
                                  << "li@mail" << false;
    QTest::newRow("email long tld") << "email"
                                    << "li@mail.abcde" << false;
    QTest::newRow("email trailing text") << "email"
                                         << "li@mail.cn x" << false;
    QTest::newRow("phone") << "phone"
                           << "13812345678" << true;
    QTest::newRow("phone with spaces and dashes") << "phone"
                                                  << "138 1234-5678" << true;
    QTest::newRow("phone 17x") << "phone"
                               << "17712345678" << true;
    QTest::newRow("phone 12 digits") << "phone"
                                     << "138123456789" << false;
    QTest::newRow("phone 12x prefix") << "phone"
                                      << "12812345678" << false;
    QTest::newRow("phone full-width digits") << "phone" << QString::fromUtf8("１３８１２３４５６７８") << false;
    QTest::newRow("chinese") << "chinese"
                             << "断食计划" << true;
    QTest::newRow("chinese with latin") << "chinese"
                                        << "断食a" << false;
    QTest::newRow("chinese beyond 9FA5") << "chinese" << QString(QChar(0x9FB0)) << false;
    QTest::newRow("chinese empty") << "chinese"
                                   << "" << false;
    QTest::newRow("car type beyond 9FA5") << "cartype" << QString(QChar(0x9FB0)) << true;
    QTest::newRow("car type digits") << "cartype"
                                     << "轿车1" << false;
    QTest::newRow("plate 7") << "plate"
                             << "京A12345" << true;
    QTest::newRow("plate 7 ends in han") << "plate"
                                         << "粤B1234学" << true;
    QTest::newRow("plate 7 with letter I") << "plate"
                                           << "京I12345" << false;
    QTest::newRow("plate 8 new energy") << "plate"
                                        << "京A12345D" << true;
    QTest::newRow("plate 8 leading F") << "plate"
                                       << "沪AF12345" << true;
    QTest::newRow("plate 8 pipe is not a class member") << "plate"
                                                        << "京A12345|" << false;
    QTest::newRow("plate 8 pipe first") << "plate"
                                        << "京A|A1234" << false;
    QTest::newRow("plate 7") << "plate"
                             << "京AB1234" << true;
    QTest::newRow("plate 7 ending in han") << "plate"
                                           << "粤B1234学" << true;
    QTest::newRow("plate 7 percent signs") << "plate"
                                           << "京A%%%%%" << false;
    QTest::newRow("plate 7 letter I") << "plate"
                                      << "京AI1234" << false;
    QTest::newRow("plate 6") << "plate"
                             << "京A1234" << false;
}

void TestGeneralUtils::validators()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    bool result = false;
    if (kind == QLatin1String("user"))
        result = JXGeneralUtils::checkPassworduser(text);
    else if (kind == QLatin1String("psw"))
        result = JXGeneralUtils::checkPsw(text);
    else if (kind == QLatin1String("email"))
        result = JXGeneralUtils::isValidateEmail(text);
    else if (kind == QLatin1String("phone"))
        result = JXGeneralUtils::validatePhone(text);
    else if (kind == QLatin1String("chinese"))
        result = JXGeneralUtils::deptNameInputShouldChineseWithString(text);
    else if (kind == QLatin1String("cartype"))
        result = JXGeneralUtils::validateCarType(text);
    else if (kind == QLatin1String("plate"))
        result = JXGeneralUtils::checkCarID(text);
    else
        QFAIL("unknown kind");
    QCOMPARE(result, valid);
}

void TestGeneralUtils::identityNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    // 11010519491231002X: weighted sum mod 11 is 2, so X (either case) is the check character.
    QTest::newRow("check X") << "11010519491231002X" << true;
    QTest::newRow("check x") << "11010519491231002x" << true;
    QTest::newRow("check X replaced by digit") << "110105194912310021" << false;
    QTest::newRow("digit check") << "440524188001010014" << true;
    QTest::newRow("digit check wrong") << "440524188001010015" << false;
    QTest::newRow("digit check X") << "44052418800101001X" << false;
    QTest::newRow("month 13") << "440524188013010014" << false;
    QTest::newRow("pipe in day") << "4405241880011|0014" << false;
    QTest::newRow("17 characters") << "44052418800101001" << false;
    QTest::newRow("15 characters") << "440524880101001" << false;
}

void TestGeneralUtils::identityNumber()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(JXGeneralUtils::judgeIdentityStringValid(number), valid);
}

void TestGeneralUtils::bankCard_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    QTest::newRow("visa test 16") << "4111111111111111" << true;
    QTest::newRow("visa test wrong check") << "4111111111111112" << false;
    QTest::newRow("19 digits") << "6222020000000000000" << true;
    QTest::newRow("19 digits wrong check") << "6222020000000000004" << false;
    QTest::newRow("15 digits luhn ok") << "378282246310005" << false;
    QTest::newRow("letter counted as zero would pass") << "41111111111a1111" << false;
    QTest::newRow("spaces") << "4111 1111 1111 1111" << false;
}

void TestGeneralUtils::bankCard()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(JXGeneralUtils::isBankCard(number), valid);
}

void TestGeneralUtils::versionCompare_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("own");
    QTest::addColumn<bool>("newer");
    QTest::newRow("patch added") << "1.2.1"
                                 << "1.2" << true;
    QTest::newRow("zero patch") << "1.2.0"
                                << "1.2" << false;
    QTest::newRow("equal") << "1.2"
                           << "1.2" << false;
    QTest::newRow("numeric not textual") << "1.10"
                                         << "1.2" << true;
    QTest::newRow("older") << "0.9.9"
                           << "1.2" << false;
    QTest::newRow("own longer") << "1.2"
                                << "1.2.1" << false;
    QTest::newRow("leading digits count") << "1.3beta"
                                          << "1.2" << true;
    QTest::newRow("leading digits equal") << "1.2rc1"
                                          << "1.2" << false;
    QTest::newRow("own leading digits") << "1.2"
                                        << "1.3beta" << false;
    QTest::newRow("non-numeric counts 0") << "1.beta"
                                          << "1.0" << false;
    QTest::newRow("major") << "2"
                           << "1.9.9" << true;
    QTest::newRow("empty") << ""
                           << "1.0.0" << false;
}

void TestGeneralUtils::versionCompare()
{
    QFETCH(QString, given);
    QFETCH(QString, own);
    QFETCH(bool, newer);
    QCOMPARE(JXGeneralUtils::appVersionCompare(given, own), newer);
}

void TestGeneralUtils::linkQuery_data()
{
    QTest::addColumn<QString>("url");
    using Map = QMap<QString, QString>;
    QTest::addColumn<Map>("expected");
    QTest::newRow("mixed separators") << "https://a.example/p?a=1&b=%E4%B8%AD;c" << Map{{"a", "1"}, {"b", "中"}};
    QTest::newRow("no query") << "https://a.example/p" << Map{};
    QTest::newRow("empty query") << "https://a.example/p?" << Map{};
    QTest::newRow("runs of separators") << "https://a.example/?a=1&&;b=2" << Map{{"a", "1"}, {"b", "2"}};
    QTest::newRow("two equals skipped") << "https://a.example/?c=3=4&d=5" << Map{{"d", "5"}};
    QTest::newRow("later key wins") << "https://a.example/?a=1&a=2" << Map{{"a", "2"}};
    QTest::newRow("escaped delimiters stay data") << "https://a.example/?q=a%26b%3Dc" << Map{{"q", "a&b=c"}};
    QTest::newRow("plus stays plus") << "https://a.example/?q=a+b" << Map{{"q", "a+b"}};
    QTest::newRow("bad escape in value skipped") << "https://a.example/?a=%ZZ&b=2" << Map{{"b", "2"}};
    QTest::newRow("bad escape in key skipped") << "https://a.example/?%E4=1&b=2" << Map{{"b", "2"}};
    QTest::newRow("truncated escape skipped") << "https://a.example/?a=%4&b=2" << Map{{"b", "2"}};
    QTest::newRow("invalid utf8 skipped") << "https://a.example/?a=%FF%FE&b=2" << Map{{"b", "2"}};
    QTest::newRow("empty value kept") << "https://a.example/?a=&b=2" << Map{{"a", ""}, {"b", "2"}};
    QTest::newRow("fragment not part of query") << "https://a.example/?a=1#b=2" << Map{{"a", "1"}};
}

void TestGeneralUtils::linkQuery()
{
    QFETCH(QString, url);
    using Map = QMap<QString, QString>;
    QFETCH(Map, expected);
    QCOMPARE(JXGeneralUtils::dictionaryFromLinkUrl(url), expected);
}

void TestGeneralUtils::jsonHelpers()
{
    const QVariantMap dictionary{{"uid", "a b"}, {"n", 3}};
    QCOMPARE(JXGeneralUtils::dict2JsonData(dictionary), QByteArray(R"({"n":3,"uid":"a b"})"));
    QCOMPARE(JXGeneralUtils::dict2JsonString(dictionary), QStringLiteral(R"({"n":3,"uid":"a b"})"));
    QVERIFY(JXGeneralUtils::dict2JsonData(QVariant(QStringLiteral("x"))).isNull());
    QVERIFY(JXGeneralUtils::dict2JsonData(QVariantList{1}).isNull());
    QCOMPARE(JXGeneralUtils::dict2JsonString(QVariantMap()), QString());
    QCOMPARE(JXGeneralUtils::dict2JsonString(QVariant(QStringLiteral("x"))), QString());
    QCOMPARE(JXGeneralUtils::encodeString(QStringLiteral("abc")), QString());
    QCOMPARE(JXGeneralUtils::decodeString(QStringLiteral("abc")), QString());
}

void TestGeneralUtils::isEmpty()
{
    QVERIFY(JXGeneralUtils::isEmpty(QVariant()));
    QVERIFY(JXGeneralUtils::isEmpty(QVariant::fromValue(nullptr)));
    QVERIFY(JXGeneralUtils::isEmpty(QString()));
    QVERIFY(JXGeneralUtils::isEmpty(QByteArray()));
    QVERIFY(JXGeneralUtils::isEmpty(QVariantList()));
    QVERIFY(JXGeneralUtils::isEmpty(QVariantMap()));
    QVERIFY(!JXGeneralUtils::isEmpty(QStringLiteral(" ")));
    QVERIFY(!JXGeneralUtils::isEmpty(0));
    QVERIFY(!JXGeneralUtils::isEmpty(QVariantList{QVariant()}));
}

void TestGeneralUtils::dispatchParameters()
{
    QCOMPARE(JXGeneralUtils::getDispatchParameters({}), QString());
    QCOMPARE(JXGeneralUtils::getDispatchParameters({{"id", 16}, {"type", "1"}}), QStringLiteral("?id=16&type=1"));
    // Values that are not texts are written with their description, never as "".
    const QString described =
        JXGeneralUtils::getDispatchParameters({{"list", QVariantList{1, "a"}}, {"map", QVariantMap{{"k", 2}}}});
    QCOMPARE(described, QStringLiteral(R"(?list=[1,"a"]&map={"k":2})"));
    QVERIFY(!JXGeneralUtils::getDispatchParameters({{"size", QSize(3, 4)}}).endsWith(QLatin1Char('=')));
}

void TestGeneralUtils::documentFilePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "avatar.png" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("slash") << "a/b.png" << false;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("parent prefix") << "../x" << false;
    QTest::newRow("dots inside") << "a..b" << false;
}

void TestGeneralUtils::documentFilePath()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    const QString path = JXGeneralUtils::documentFilePath(name);
    if (!accepted) {
        QCOMPARE(path, QString());
        return;
    }
    QCOMPARE(path, m_pictures.filePath(QStringLiteral("Documents/")) + name);
}

void TestGeneralUtils::image2DataUrl()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(QColor("#27CE99"));
    const QString text = JXGeneralUtils::image2DataURL(image);
    QVERIFY(!text.startsWith(QLatin1String("data:")));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QVERIFY(lines.size() > 1);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        QCOMPARE(lines.at(i).size(), 64);
    QVERIFY(lines.last().size() <= 64 && !lines.last().isEmpty());
    const QImage back = QImage::fromData(QByteArray::fromBase64(lines.join(QString()).toLatin1()), "JPEG");
    QCOMPARE(back.size(), image.size());
}

void TestGeneralUtils::deviceFigures()
{
    QVERIFY(JXGeneralUtils::getTotalMemory() > 0);
    QVERIFY(JXGeneralUtils::getFreeMemory() > 0);
    QVERIFY(JXGeneralUtils::getFreeMemory() <= JXGeneralUtils::getTotalMemory());
    const double used = JXGeneralUtils::getUsedMemory();
    QVERIFY(used > 1024 * 1024 && used < double(JXGeneralUtils::getTotalMemory()));
    QVERIFY(JXGeneralUtils::getTotalDiskSpace() > 0);
    QVERIFY(JXGeneralUtils::getFreeDiskSpace() >= 0);
    QVERIFY(JXGeneralUtils::getUsedDiskSpace() >= 0);
    QVERIFY(JXGeneralUtils::getUsedDiskSpace() <= JXGeneralUtils::getTotalDiskSpace());
}

void TestGeneralUtils::fileSizeText_data()
{
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("9") << quint64(9) << "0";
    QTest::newRow("10") << quint64(10) << "0.00";
    QTest::newRow("1 GiB") << quint64(1073741824) << "1.00";
    QTest::newRow("1.5 GiB") << quint64(1610612736) << "1.50";
}

void TestGeneralUtils::fileSizeText()
{
    QFETCH(quint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(JXGeneralUtils::fileSizeToString(bytes), text);
}

void TestGeneralUtils::md5()
{
    QCOMPARE(JXGeneralUtils::getFileMD5StrFromdata("abc"), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    QCOMPARE(JXGeneralUtils::getFileMD5StrFromPath(path), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    QCOMPARE(JXGeneralUtils::getFileMD5StrFromPath(dir.filePath(QStringLiteral("missing"))), QString());
}

void TestGeneralUtils::saveToAlbum()
{
    const QByteArray bytes("\x89PNG fake bytes", 15);
    int completions = 0;
    QString error;
    JXGeneralUtils::saveToAlbumWithMetadata(
        {}, bytes, QStringLiteral("Nomvara"), [&] { ++completions; }, [&](const QString &e) { error = e; });
    QCOMPARE(completions, 1);
    QCOMPARE(error, QString());
    const QDir album(m_pictures.filePath(QStringLiteral("Pictures/Nomvara")));
    const QStringList files = album.entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile saved(album.filePath(files.first()));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), bytes);

    // A second save never overwrites the first.
    JXGeneralUtils::saveToAlbumWithMetadata({}, bytes, QStringLiteral("Nomvara"), [&] { ++completions; }, {});
    QCOMPARE(completions, 2);
    QCOMPARE(album.entryList(QDir::Files).size(), 2);

    // A library that cannot be written reports a denial.
    const QString locked = m_pictures.filePath(QStringLiteral("Pictures/Locked"));
    QDir().mkpath(locked);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(locked).isWritable())
        QSKIP("running with rights that ignore file permissions");
    error.clear();
    JXGeneralUtils::saveToAlbumWithMetadata(
        {}, bytes, QStringLiteral("Locked"), [&] { ++completions; }, [&](const QString &e) { error = e; });
    QCOMPARE(completions, 2);
    QVERIFY2(error.contains(QLatin1String("User denied access")), qPrintable(error));
}

void TestGeneralUtils::saveToAlbumRefusesPathNames()
{
    for (const QString &album : {QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral("..")}) {
        QString error;
        bool completed = false;
        JXGeneralUtils::saveToAlbumWithMetadata(
            {}, "x", album, [&] { completed = true; }, [&](const QString &e) { error = e; });
        QVERIFY(!completed);
        QVERIFY(!error.isEmpty());
    }
    QVERIFY(!QFileInfo::exists(m_pictures.filePath(QStringLiteral("escape"))));
}

void TestGeneralUtils::titleLabelIsPlainText()
{
    std::unique_ptr<QLabel> label(JXGeneralUtils::titleLabel(QStringLiteral("<b>标题</b>"), Qt::white));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->size(), QSize(100, 44));
    QCOMPARE(label->alignment(), Qt::AlignCenter);
}

void TestGeneralUtils::gradientAndShadow()
{
    QWidget view;
    view.resize(120, 40);
    const JXGradientLayer layer =
        JXGeneralUtils::setGradualChangingColor(&view, QStringLiteral("#27CE99"), QStringLiteral("0X1DB385"));
    QCOMPARE(layer.frame, QRectF(0, 0, 120, 40));
    QCOMPARE(layer.fromColor, QColor(0x27, 0xCE, 0x99));
    QCOMPARE(layer.toColor, QColor(0x1D, 0xB3, 0x85));
    QCOMPARE(layer.cornerRadius, 2.0);
    // Not attached: the caller decides where it goes.
    QVERIFY(!view.graphicsEffect());
    const QLinearGradient gradient = layer.gradient();
    QCOMPARE(gradient.start(), QPointF(0, 0));
    QCOMPARE(gradient.finalStop(), QPointF(120, 40));
    // A bad colour text gives the clear colour, never a crash.
    QCOMPARE(JXGeneralUtils::setGradualChangingColor(nullptr, QStringLiteral("green"), QString()).fromColor.alpha(), 0);

    JXGeneralUtils::addFourSidesShadowToView(&view, Qt::black);
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(view.graphicsEffect());
    QVERIFY(shadow);
    QCOMPARE(shadow->offset(), QPointF(0, 0));
    QVERIFY(qAbs(shadow->color().alphaF() - 0.3) < 0.01);
}

QTEST_MAIN(TestGeneralUtils)
#include "tst_general_utils.moc"
