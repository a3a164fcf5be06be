#include "core/ServiceClients.h"

#include "core/AppSettings.h"

QString DataClient::url(DataPath path)
{
    return AppSettings::dataUrl() + QLatin1String(path.path);
}

JXRequest DataClient::get(DataPath path)
{
    return JXRequest::get(url(path));
}

JXRequest DataClient::post(DataPath path)
{
    return JXRequest::post(url(path));
}

JXRequest DataClient::upload(DataPath path, const JXUploadFile &file)
{
    return JXRequest::upload(url(path), file);
}

QString AccountClient::url(AccountPath path)
{
    return AppSettings::accountUrl() + QLatin1String(path.path);
}

JXRequest AccountClient::get(AccountPath path)
{
    return JXRequest::get(url(path));
}

JXRequest AccountClient::post(AccountPath path)
{
    return JXRequest::post(url(path));
}
