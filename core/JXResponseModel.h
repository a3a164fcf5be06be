#pragma once

#include "core/AppBaseModel.h"

// One answer of either service: {"code", "message", "data"}. Screens accept it only when code is
// 200 and read data through the accessors.
class JXResponseModel final : public AppBaseModel
{
public:
    JXResponseModel() = default; // the empty record: code 0, no msg, no data

    // Reads a parsed answer; anything but an object counts as an empty object.
    static JXResponseModel initWithDict(const QJsonValue &reply);

    bool isSuccess() const { return code == 200; }

    // 200 means success; 0 when the answer carries no usable code; after a transport failure the
    // failure's code (negative, see JXNetworkError).
    qint64 code = 0;
    // The answer's "message" (null on a transport failure).
    QString msg;
    // The answer's "data" when it is an object, else {"value": data}; {} when it has none.
    QJsonObject data;
    // False only for a record made for a transport failure.
    bool hasData = false;
};
