#pragma once

#include <QString>

// Text validity and URL coding.
namespace JXExpand {

// A text that is not null and not empty.
bool isValid(const QString &text);
QString nonNull(const QString &text);
// Every UTF-8 byte percent-encoded except A-Z a-z 0-9 - _ . ~ (upper-case hex digits).
QString URLEncodedString(const QString &text);
// Every escape decoded as UTF-8, "+" kept; an invalid escape or invalid UTF-8 gives "".
QString URLDecodedString(const QString &text);

} // namespace JXExpand
