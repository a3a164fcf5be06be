#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// Reads an XML property list into Qt values: dict → QVariantMap, array → QVariantList, string → QString,
// integer → qlonglong, real → double, true/false → bool, date → QDateTime (UTC), data → QByteArray.
// Anything malformed gives an invalid QVariant and an error text; nothing is ever partially read.
class PlistReader final
{
public:
    PlistReader() = delete;

    static QVariant read(const QByteArray &xml, QString *error = nullptr);
    static QVariant readFile(const QString &path, QString *error = nullptr);

    // Deeper nesting than this is refused rather than recursed into.
    static constexpr int maxDepth = 64;
    // Files larger than this are refused unread.
    static constexpr qint64 maxFileSize = 4 * 1024 * 1024;
};
