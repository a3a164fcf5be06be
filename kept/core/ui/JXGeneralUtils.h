#pragma once

#include "core/ui/JXUtils.h"

#include <QByteArray>
#include <QColor>
#include <QLinearGradient>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class QImage;
class QLabel;
class QWidget;
class ViewController;

// A gradient the caller paints or installs itself: it is never attached to the view.
struct JXGradientLayer
{
    QRectF frame;
    QColor fromColor;
    QColor toColor;
    QPointF startPoint{0, 0}; // unit coordinates of the frame
    QPointF endPoint{1, 1};
    qreal cornerRadius = 2;
    QList<qreal> locations{0, 1};

    // The gradient in the frame's own coordinates.
    QLinearGradient gradient() const;
};

// The general operations of JXUtils that nothing in the app calls, on top of the two it does
// (getIDFA, heightWithLabel) and the date and keychain groups: text sizes, validators,
// conversions, device figures and saving images.
struct JXGeneralUtils : JXUtils
{
    // Width of the text on one line, plus 5 points.
    static qreal widthWithLabel(const QString &text, qreal fontSize, qreal height);

    // Validators: each accepts only a whole text of the stated form.
    static bool checkPassworduser(const QString &text);
    static bool checkPsw(const QString &text);
    static bool isValidateEmail(const QString &text);
    static bool validatePhone(const QString &text);
    static bool deptNameInputShouldChineseWithString(const QString &text);
    static bool validateCarType(const QString &text);
    static bool checkCarID(const QString &text);
    static bool judgeIdentityStringValid(const QString &text);
    static bool isBankCard(const QString &text);

    // Null, invalid, or a text, bytes, list or dictionary of length 0.
    static bool isEmpty(const QVariant &value);

    // True when the given version is newer than the app's own.
    static bool appVersionCompare(const QString &version);
    // The same against a stated own version.
    static bool appVersionCompare(const QString &version, const QString &ownVersion);

    // Compact JSON bytes; a null QByteArray when the value is not a JSON object.
    static QByteArray dict2JsonData(const QVariant &dictionary);
    // "" when the value is empty or gives no JSON.
    static QString dict2JsonString(const QVariant &dictionary);
    // "?k=v&k2=v2" in key order, nothing encoded (callers pass safe texts); "" when empty.
    static QString getDispatchParameters(const QVariantMap &dictionary);
    // The URL's query read by the strict parser shared with JXDispatcher.
    static QMap<QString, QString> dictionaryFromLinkUrl(const QString &url);

    // A file inside the user's documents folder; "" for an empty name, a name holding "/" or "..",
    // or when there is no documents folder.
    static QString documentFilePath(const QString &fileName);
    static QString encodeString(const QString &text);
    static QString decodeString(const QString &text);
    // JPEG at quality 0.1 as Base64 with CR LF after every 64 characters; no "data:" prefix.
    static QString image2DataURL(const QImage &image);

    static JXGradientLayer setGradualChangingColor(QWidget *view, const QString &fromHexColor,
                                                   const QString &toHexColor);
    static void addFourSidesShadowToView(QWidget *view, const QColor &color);
    // A new unparented label; the caller gives it a parent.
    static QLabel *titleLabel(const QString &title, const QColor &titleColor);
    static void callToPhone(const QString &phoneNumber);
    static void allocIQkeyBord();

    // Device figures from Linux.
    static qint64 getTotalMemory();
    static qint64 getFreeMemory();
    static double getUsedMemory();
    static qint64 getTotalDiskSpace();
    static qint64 getFreeDiskSpace();
    static qint64 getUsedDiskSpace();
    static QString fileSizeToString(quint64 fileSize);
    static QString getFileMD5StrFromPath(const QString &path);
    static QString getFileMD5StrFromdata(const QByteArray &data);

    static void setStartTime(const QString &startTime);

    // Saves the image as PNG into the album named after the app (a folder of that name under the
    // user's pictures folder). A refused write shows the "保存失败" alert.
    static void saveImgWithViewController(ViewController *viewController, const QImage &image);
    // Writes the bytes into the album folder (the pictures folder itself without an album name).
    // Calls exactly one of the callbacks before returning; the failure text says why.
    static void saveToAlbumWithMetadata(const QVariantMap &metadata, const QByteArray &imageData,
                                        const QString &customAlbumName, const std::function<void()> &completionBlock,
                                        const std::function<void(const QString &error)> &failureBlock);
    // Where the photo library lives: the user's pictures folder.
    static QString photoLibraryPath();
};
