#pragma once

#include <QtGlobal>

// Codes of the records made for transport failures. All negative, so they never meet a service's
// reply code (200 and friends).
namespace JXNetworkError {
enum Code : qint64 {
    Unknown = -1,
    Cancelled = -999,
    BadURL = -1000,
    TimedOut = -1001,
    UnsupportedURL = -1002, // also plain http to anything but this machine
    CannotFindHost = -1003,
    CannotConnectToHost = -1004,
    NetworkConnectionLost = -1005, // includes a body cut short
    NotConnectedToInternet = -1009,
    DataLengthExceedsMaximum = -1103, // a reply larger than the road accepts
    BadServerResponse = -1011,        // HTTP status outside 200 to 299
    CannotDecodeContentData = -1016,  // content type not accepted
    CannotParseResponse = -1017,      // body is not JSON
    SecureConnectionFailed = -1200,
};
}
