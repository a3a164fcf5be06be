/*
 * Supplies independent static helpers that measure text, validate input, convert values, read
 * device figures and save images, plus the gradient computation for JXGradientLayer. Work shared
 * between them sits in small functions at the top: validators hand a pattern to one whole-text
 * matcher, while disk and memory figures go through one reader each. Link queries are parsed by
 * JXDispatcher, so links and in-app addresses follow the same rules. Image saving runs in two
 * steps, encoding to PNG and then writing the file, and the wording of the error text links the
 * two. Failures are reported by return value or callback.
 */
#include "kept/core/ui/JXGeneralUtils.h"

#include "core/AppSettings.h"
#include "core/UserDefaults.h"
#include "core/ui/TextSize.h"
#include "core/ui/UIColorHex.h"
#include "kept/core/ui/JXDispatcher.h"
#include "platform/services/KeyboardManager.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/ScreenMetrics.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <cerrno>
#include <limits>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Anchors the pattern at both ends of the text, alternatives included, so the validators below can
// write bare patterns. Without it a valid fragment inside a longer text would pass.
bool matchesWhole(const QString &text, const QString &pattern)
{
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern));
    return expression.match(text).hasMatch();
}

// CJK ideographs U+4E00..U+9FA5, the range the validators name.
const QString kHan = QStringLiteral("\\x{4e00}-\\x{9fa5}");

// The text in the regular font laid out inside a box of that width, as a label wraps it.
QSizeF measure(const QString &text, qreal fontSize, qreal width)
{
    return TextSize::layoutSize(text, Fonts::regular(fontSize), width);
}

// Measures the file system holding the home folder; other mounts are not counted. The total uses
// all blocks, the free figure only those available to unprivileged processes. Returns -1 when the
// call fails or the result does not fit.
qint64 statvfsFigure(bool total)
{
    struct statvfs info
    {
    };
    if (statvfs(QDir::homePath().toLocal8Bit().constData(), &info) != 0)
        return -1;
    // Block counts are in units of f_frsize: 1000000 blocks of 4096 bytes give 4096000000.
    // Multiplying as long double lets the range check below run before the value is narrowed to
    // qint64.
    const long double bytes =
        static_cast<long double>(total ? info.f_blocks : info.f_bavail) * static_cast<long double>(info.f_frsize);
    if (bytes < 0 || bytes > static_cast<long double>(std::numeric_limits<qint64>::max()))
        return -1;
    return static_cast<qint64>(bytes);
}

// A name that stays inside its folder: no separators, no parent references.
bool isPlainName(const QString &name)
{
    // ".." is refused anywhere, so "a..b" fails too. A zero character is refused because system
    // calls would end the path there.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String("..")) && !name.contains(QChar(0));
}

// A value as text: texts and numbers as they read, anything else by its description.
QString describe(const QVariant &value)
{
    // A string list can also convert to text, so containers are kept out here and written as JSON
    // below.
    if (value.canConvert<QString>() && value.typeId() != QMetaType::QVariantList &&
        value.typeId() != QMetaType::QVariantMap && value.typeId() != QMetaType::QStringList) {
        const QString text = value.toString();
        // A null result from another type means it had no text form, so it falls through to the
        // description; a null QString is returned as it is.
        if (!text.isNull() || value.typeId() == QMetaType::QString)
            return text;
    }
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    default:
        break;
    }
    QString text;
    // The temporary QDebug is destroyed at the end of this statement, which flushes its output
    // into text before the return.
    QDebug(&text).noquote() << value;
    return text;
}

// Reads digits after optional leading spaces and stops at the first other character: "12beta"
// gives 12, while "beta", "-1" and an empty text give 0.
qlonglong leadingNumber(const QString &component)
{
    qsizetype i = 0;
    while (i < component.size() && component.at(i).isSpace())
        ++i;
    qlonglong value = 0;
    for (; i < component.size(); ++i) {
        const char16_t c = component.at(i).unicode();
        if (c < '0' || c > '9')
            break;
        // Saturates instead of overflowing on absurdly long components.
        if (value > (std::numeric_limits<qlonglong>::max() - 9) / 10)
            return std::numeric_limits<qlonglong>::max();
        // The guard above leaves room for one more digit, so this step cannot overflow.
        value = value * 10 + (c - '0');
    }
    return value;
}

// Bytes of memory from a page count sysconf knows (all pages, the free ones); -1 when unknown.
qint64 bytesOfPages(int pagesName)
{
    const long pages = sysconf(pagesName);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages < 0 || pageSize < 0)
        return -1;
    // Widened before multiplying, so the product does not overflow where long has 32 bits. For
    // example, 1000 pages of 4096 bytes give 4096000.
    return qint64(pages) * qint64(pageSize);
}

void showSaveDeniedAlert()
{
    Alert::show(QStringLiteral("保存失败"), QStringLiteral("用户拒绝访问"), QStringList{QStringLiteral("确认")});
}

} // namespace

// Scales the unit points by the frame's size: a 200 x 100 frame with the default points runs from
// (0, 0) to (200, 100). The frame's position is left out.
QLinearGradient JXGradientLayer::gradient() const
{
    QLinearGradient result(QPointF(frame.width() * startPoint.x(), frame.height() * startPoint.y()),
                           QPointF(frame.width() * endPoint.x(), frame.height() * endPoint.y()));
    // A missing location falls back to 0 for the first colour and 1 for the second; entries past
    // the second are ignored.
    result.setColorAt(locations.value(0, 0), fromColor);
    result.setColorAt(locations.value(1, 1), toColor);
    return result;
}

qreal JXGeneralUtils::widthWithLabel(const QString &text, qreal fontSize, qreal height)
{
    Q_UNUSED(height)
    // One line: the width is unbounded, so nothing wraps.
    return measure(text, fontSize, std::numeric_limits<float>::max()).width() + 5;
}

bool JXGeneralUtils::checkPassworduser(const QString &text)
{
    // The two lookaheads refuse texts made only of digits or only of letters, so both kinds must
    // appear: "abc123" passes, "123456" and "abcdef" do not.
    return matchesWhole(text, QStringLiteral("(?![0-9]+$)(?![a-zA-Z]+$)[0-9A-Za-z]{6,18}"));
}

bool JXGeneralUtils::checkPsw(const QString &text)
{
    // Underscores are allowed and no mix of kinds is required, unlike checkPassworduser:
    // "12345678" passes here.
    return matchesWhole(text, QStringLiteral("[A-Za-z0-9_]{8,16}"));
}

bool JXGeneralUtils::isValidateEmail(const QString &text)
{
    return matchesWhole(text, QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"));
}

bool JXGeneralUtils::validatePhone(const QString &text)
{
    QString number = text;
    // Spaces and hyphens are dropped first, so "138-1234 5678" is tested as 13812345678. Other
    // characters stay, and a leading "+86" therefore fails.
    number.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    static const char *const patterns[] = {
        "1(3[0-9]|4[57]|5[0-9]|7[0-8]|8[0-9])[0-9]{8}",
        "1(34[0-8]|(3[5-9]|47|5[0127-9]|78|8[23478])[0-9])[0-9]{7}",
        "1(3[0-2]|45|5[56]|76|8[56])[0-9]{8}",
        "1(3[34]|53|77|8[019])[0-9]{8}",
    };
    for (const char *pattern : patterns) {
        if (matchesWhole(number, QString::fromLatin1(pattern)))
            return true;
    }
    return false;
}

bool JXGeneralUtils::deptNameInputShouldChineseWithString(const QString &text)
{
    return matchesWhole(text, QStringLiteral("[%1]+").arg(kHan));
}

bool JXGeneralUtils::validateCarType(const QString &text)
{
    // This range ends at U+9FFF, beyond the U+9FA5 of kHan, so the characters between pass here
    // but not in deptNameInputShouldChineseWithString.
    return matchesWhole(text, QStringLiteral("[\\x{4e00}-\\x{9fff}]+"));
}

bool JXGeneralUtils::checkCarID(const QString &text)
{
    // Built by concatenation: "%20-9" would be read as an arg() placeholder.
    const QString han = QLatin1Char('[') + kHan + QLatin1Char(']');
    const QString letter = QStringLiteral("[a-hj-np-zA-HJ-NP-Z]");
    const QString letterOrDigit = QStringLiteral("[a-hj-np-zA-HJ-NP-Z0-9]");
    // Seven characters: an ideograph, a letter, four letters or digits, then a last place that may
    // also be an ideograph. "京A12345" fits.
    if (text.size() == 7)
        return matchesWhole(text, han + letter + letterOrDigit + QStringLiteral("{4}[a-hj-np-zA-HJ-NP-Z0-9") + kHan +
                                      QLatin1Char(']'));
    // Eight characters: after the ideograph and letter come either five digits and a D or F, or a
    // D or F, one letter or digit and four digits. "京AD12345" fits the second form.
    if (text.size() == 8)
        return matchesWhole(text, han + letter + QStringLiteral("([0-9]{5}[dfDF]|[dfDF]") + letterOrDigit +
                                      QStringLiteral("[0-9]{4})"));
    return false;
}

bool JXGeneralUtils::judgeIdentityStringValid(const QString &text)
{
    if (text.size() != 18)
        return false;
    // This check must come before the checksum: it ensures that the first 17 characters are
    // digits, which the subtraction of '0' below relies on.
    if (!matchesWhole(text, QStringLiteral("[1-9][0-9]{5}[1-9][0-9]{3}((0[0-9])|(1[0-2]))(([012][0-9])|3[01])"
                                           "(([0-9]{4})|[0-9]{3}[Xx])")))
        return false;
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (text.at(i).unicode() - '0') * weights[i];
    static const char expected[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
    // The remainder indexes the expected last character: 0 calls for '1', 3 for '9' and 10 for
    // '2'. Remainder 2 calls for X and is handled apart so that a lowercase x also passes.
    const int m = sum % 11;
    const QChar last = text.at(17);
    if (m == 2)
        return last == QLatin1Char('X') || last == QLatin1Char('x');
    return last == QLatin1Char(expected[m]);
}

// Luhn check. Walking left from the digit before the check digit, every second digit is doubled,
// starting with the first one visited, and the total must be a multiple of 10.
bool JXGeneralUtils::isBankCard(const QString &text)
{
    if (text.size() < 16)
        return false;
    for (const QChar c : text) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    }
    const int checkDigit = text.back().unicode() - '0';
    int doubledSum = 0;
    int plainSum = 0;
    bool doubleThis = true;
    for (qsizetype i = text.size() - 2; i >= 0; --i) {
        const int digit = text.at(i).unicode() - '0';
        if (doubleThis) {
            const int doubled = digit * 2;
            // Subtracting 9 equals adding the two digits of the doubled value: 7 becomes 14, which
            // counts as 5.
            doubledSum += doubled > 9 ? doubled - 9 : doubled;
        } else {
            plainSum += digit;
        }
        doubleThis = !doubleThis;
    }
    return (doubledSum + plainSum + checkDigit) % 10 == 0;
}

bool JXGeneralUtils::isEmpty(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().isEmpty();
    case QMetaType::QByteArray:
        return value.toByteArray().isEmpty();
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return value.toList().isEmpty();
    case QMetaType::QVariantMap:
        return value.toMap().isEmpty();
    case QMetaType::QVariantHash:
        return value.toHash().isEmpty();
    // Other types count as filled once they are valid and not null, so 0 and false are not empty.
    default:
        return false;
    }
}

bool JXGeneralUtils::appVersionCompare(const QString &version)
{
    return appVersionCompare(version, AppSettings::appVersion());
}

// Compares numerically from the left and lets the first difference decide, so "1.10" is newer than
// "1.9". Missing components read as 0, which makes "2.0" and "2" equal and the result false.
bool JXGeneralUtils::appVersionCompare(const QString &version, const QString &ownVersion)
{
    const QStringList given = version.split(QLatin1Char('.'));
    const QStringList own = ownVersion.split(QLatin1Char('.'));
    const qsizetype count = std::max(given.size(), own.size());
    for (qsizetype i = 0; i < count; ++i) {
        // Each component counts by its leading digits ("3beta" is 3); none gives 0.
        const qlonglong a = leadingNumber(given.value(i));
        const qlonglong b = leadingNumber(own.value(i));
        if (a != b)
            return a > b;
    }
    return false;
}

QByteArray JXGeneralUtils::dict2JsonData(const QVariant &dictionary)
{
    if (dictionary.typeId() != QMetaType::QVariantMap && dictionary.typeId() != QMetaType::QVariantHash &&
        dictionary.typeId() != QMetaType::QJsonObject)
        return {};
    const QJsonObject object = dictionary.typeId() == QMetaType::QJsonObject
                                   ? dictionary.toJsonObject()
                                   : QJsonObject::fromVariantMap(dictionary.toMap());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString JXGeneralUtils::dict2JsonString(const QVariant &dictionary)
{
    // An empty map ends here as an empty text, whereas dict2JsonData would give "{}" for it.
    if (isEmpty(dictionary))
        return QString();
    const QByteArray data = dict2JsonData(dictionary);
    return data.isNull() ? QString() : QString::fromUtf8(data);
}

QString JXGeneralUtils::getDispatchParameters(const QVariantMap &dictionary)
{
    QString result;
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        // The first pair finds the result empty and gets "?"; later pairs get "&". A map with a =
        // 1 and b = "x" gives "?a=1&b=x".
        result += result.isEmpty() ? QLatin1Char('?') : QLatin1Char('&');
        result += it.key() + QLatin1Char('=') + describe(it.value());
    }
    return result;
}

QMap<QString, QString> JXGeneralUtils::dictionaryFromLinkUrl(const QString &url)
{
    return JXDispatcher::dictionaryFromQuery(JXDispatcher::rawQuery(url));
}

QString JXGeneralUtils::documentFilePath(const QString &fileName)
{
    // "." passes isPlainName but names the folder itself, so it is refused separately.
    if (!isPlainName(fileName) || fileName == QLatin1String("."))
        return QString();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(fileName);
}

QString JXGeneralUtils::encodeString(const QString &)
{
    return QString();
}

QString JXGeneralUtils::decodeString(const QString &)
{
    return QString();
}

QString JXGeneralUtils::image2DataURL(const QImage &image)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 10);
    const QByteArray base64 = jpeg.toBase64();
    QByteArray wrapped;
    for (qsizetype i = 0; i < base64.size(); i += 64) {
        wrapped += base64.mid(i, 64);
        // The break goes only between chunks, not after the last: 130 characters become lines of
        // 64, 64 and 2 with two breaks.
        if (i + 64 < base64.size())
            wrapped += "\r\n";
    }
    return QString::fromLatin1(wrapped);
}

JXGradientLayer JXGeneralUtils::setGradualChangingColor(QWidget *view, const QString &fromHexColor,
                                                        const QString &toHexColor)
{
    JXGradientLayer layer;
    // The size is taken once, so a view resized later needs a new layer. Without a view the frame
    // stays empty.
    if (view)
        layer.frame = QRectF(view->rect());
    layer.fromColor = colorWithHexString(fromHexColor);
    layer.toColor = colorWithHexString(toHexColor);
    return layer;
}

void JXGeneralUtils::addFourSidesShadowToView(QWidget *view, const QColor &color)
{
    if (!view)
        return;
    auto *shadow = new QGraphicsDropShadowEffect(view);
    QColor shadowColor = color;
    // Scales the colour's own alpha, so an opaque colour gives 0.3 and a half transparent one
    // 0.15.
    shadowColor.setAlphaF(0.3f * color.alphaF());
    shadow->setColor(shadowColor);
    shadow->setOffset(0, 0);
    // A blur radius is a diameter-like extent; twice the shadow radius matches the look.
    shadow->setBlurRadius(16);
    // The view takes ownership, and Qt deletes an effect set earlier, so repeated calls do not
    // stack shadows.
    view->setGraphicsEffect(shadow);
}

QLabel *JXGeneralUtils::titleLabel(const QString &title, const QColor &titleColor)
{
    QLabel *label = PlainLabel::make(nullptr, Fonts::system(18), titleColor, title, Qt::AlignCenter);
    label->setGeometry(0, ScreenMetrics::statusBarHeight(), 100, 44);
    return label;
}

void JXGeneralUtils::callToPhone(const QString &phoneNumber)
{
    // Only dial characters reach the handler, so a number can never become another address.
    static const QRegularExpression dial(QStringLiteral("^\\+?[0-9*#,;\\- ]{1,32}$"));
    if (!dial.match(phoneNumber).hasMatch())
        return;
    QString digits = phoneNumber;
    digits.remove(QLatin1Char(' '));
    QDesktopServices::openUrl(
        QUrl(QStringLiteral("tel://") + QString::fromLatin1(QUrl::toPercentEncoding(digits, "+*,;-"))));
}

void JXGeneralUtils::allocIQkeyBord()
{
    // The manager is shared, so these settings are not limited to one page.
    KeyboardManager &manager = KeyboardManager::shared();
    manager.setEnable(true);
    manager.setShouldResignOnTouchOutside(true);
    manager.setShouldToolbarUsesTextFieldTintColor(true);
    manager.setToolbarManageBySubviews(true);
    manager.setEnableAutoToolbar(true);
    manager.setPlaceholderFontPointSize(17);
    manager.setKeyboardDistanceFromTextField(10);
}

qint64 JXGeneralUtils::getTotalMemory()
{
    return bytesOfPages(_SC_PHYS_PAGES);
}

qint64 JXGeneralUtils::getFreeMemory()
{
    return bytesOfPages(_SC_AVPHYS_PAGES);
}

// Resident memory of this process in bytes. When it cannot be read the result is the largest
// qint64 as a double, not the -1 the other figures use, so callers must test for it differently.
double JXGeneralUtils::getUsedMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = status.readAll().split('\n');
        for (const QByteArray &line : lines) {
            if (!line.startsWith("VmRSS:"))
                continue;
            // A line "VmRSS: 12345 kB" leaves the fields "12345" and "kB", giving 12345 * 1024 =
            // 12641280 bytes.
            const QList<QByteArray> fields = line.mid(6).simplified().split(' ');
            bool ok = false;
            const qint64 kb = fields.value(0).toLongLong(&ok);
            if (ok)
                return double(kb) * 1024.0;
        }
    }
    return double(std::numeric_limits<qint64>::max());
}

qint64 JXGeneralUtils::getTotalDiskSpace()
{
    return statvfsFigure(true);
}

qint64 JXGeneralUtils::getFreeDiskSpace()
{
    return statvfsFigure(false);
}

qint64 JXGeneralUtils::getUsedDiskSpace()
{
    const qint64 total = getTotalDiskSpace();
    const qint64 free = getFreeDiskSpace();
    // A failed figure is -1 and must be caught before subtracting. Blocks reserved for the
    // superuser are not in the free figure, so they count as used.
    if (total < 0 || free < 0 || total - free < 0)
        return -1;
    return total - free;
}

// Gives the size in units of 2^30 bytes with two decimals and no unit: 1610612736 gives "1.50".
// Sizes under 10 bytes give a plain "0".
QString JXGeneralUtils::fileSizeToString(quint64 fileSize)
{
    if (fileSize < 10)
        return QStringLiteral("0");
    return QString::number(double(fileSize) / double(1ull << 30), 'f', 2);
}

QString JXGeneralUtils::getFileMD5StrFromPath(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    QFile file(path);
    // The hash reads from the open file itself, so the content need not be held in one byte array.
    if (info.isFile() && file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

QString JXGeneralUtils::getFileMD5StrFromdata(const QByteArray &data)
{
    // Empty data still gives a full 32-digit hash, whereas a missing path above gives an empty
    // text.
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

void JXGeneralUtils::setStartTime(const QString &startTime)
{
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    defaults.setValue(StoredKey::StartTime, startTime);
    defaults.synchronize();
}

QString JXGeneralUtils::photoLibraryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

void JXGeneralUtils::saveImgWithViewController(ViewController *viewController, const QImage &image)
{
    Q_UNUSED(viewController)
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QString album = QGuiApplication::applicationDisplayName();
    if (album.isEmpty())
        album = QCoreApplication::applicationName();
    saveToAlbumWithMetadata(
        {}, png, album, [] {},
        [](const QString &error) {
            // Matches the prefix that saveToAlbumWithMetadata puts on refused writes; changing
            // either text alone would stop the alert. Other failures end here without a message.
            if (error.contains(QLatin1String("User denied access")) || error.contains(QStringLiteral("用户拒绝访问")))
                showSaveDeniedAlert();
        });
}

void JXGeneralUtils::saveToAlbumWithMetadata(const QVariantMap &metadata, const QByteArray &imageData,
                                             const QString &customAlbumName,
                                             const std::function<void()> &completionBlock,
                                             const std::function<void(const QString &error)> &failureBlock)
{
    Q_UNUSED(metadata)
    const auto fail = [&failureBlock](const QString &error) {
        if (failureBlock)
            failureBlock(error);
    };
    const QString library = photoLibraryPath();
    if (library.isEmpty()) {
        fail(QStringLiteral("No photo library"));
        return;
    }
    // The name becomes a folder under the library, so one with separators or ".." is refused
    // before any folder is created.
    if (!customAlbumName.isEmpty() && !isPlainName(customAlbumName)) {
        fail(QStringLiteral("Invalid album name"));
        return;
    }
    QDir folder(library);
    if (!customAlbumName.isEmpty()) {
        if (!folder.exists(customAlbumName) && !folder.mkpath(customAlbumName)) {
            fail(QStringLiteral("User denied access: cannot create the album folder"));
            return;
        }
        folder.cd(customAlbumName);
    } else if (!folder.exists() && !folder.mkpath(QStringLiteral("."))) {
        fail(QStringLiteral("User denied access: cannot create the photo library folder"));
        return;
    }
    const QString stem =
        QStringLiteral("IMG_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"));
    QString path = folder.filePath(stem + QStringLiteral(".png"));
    // A name already taken gets a counter, so a second save in the same millisecond ends in
    // "_1.png".
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1_%2.png").arg(stem).arg(n));
    QFile file(path);
    // NewOnly makes the open fail if the file appeared after the check above, so an existing image
    // is not overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const bool denied = file.error() == QFileDevice::OpenError && !QFileInfo(folder.path()).isWritable();
        fail((denied ? QStringLiteral("User denied access: ") : QString()) + file.errorString());
        return;
    }
    if (file.write(imageData) != imageData.size() || !file.flush()) {
        // The error text is taken before close and remove, which can reset it. The partly written
        // file is removed so that no broken image stays in the album.
        const QString error = file.errorString();
        file.close();
        file.remove();
        fail(error);
        return;
    }
    file.close();
    if (completionBlock)
        completionBlock();
}
