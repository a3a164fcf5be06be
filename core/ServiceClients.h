#pragma once

#include "core/JXRequest.h"
#include "core/ServicePaths.h"

#include <QString>

// One client per remote service. Each starts a request to a path of its service, named in
// core/ServicePaths.h, with the service's defaults (the common headers; the account service's own
// fields are added by the road) and hands back the request to be described further and sent:
//
//     DataClient::get(DataPaths::getWaterInfo).caller(this).slot(…).onAccepted(…).send();
//
// The features' API classes name the operations (path, parameters, options) and read the answers
// into their own types; screens call those.

// The fasting-data service.
class DataClient final
{
public:
    DataClient() = delete;
    static QString url(DataPath path);
    static JXRequest get(DataPath path);
    static JXRequest post(DataPath path);
    static JXRequest upload(DataPath path, const JXUploadFile &file);
};

// The account service.
class AccountClient final
{
public:
    AccountClient() = delete;
    static QString url(AccountPath path);
    static JXRequest get(AccountPath path);
    static JXRequest post(AccountPath path);
};
