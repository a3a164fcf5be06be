#include "core/ServiceClients.h"

#include "core/AppSettings.h"

QString DataClient::url(const QString &path)
{
    return AppSettings::dataUrl() + path;
}

JXRequest DataClient::get(const QString &path)
{
    return JXRequest::get(url(path));
}

JXRequest DataClient::post(const QString &path)
{
    return JXRequest::post(url(path));
}

JXRequest DataClient::upload(const QString &path, const JXUploadFile &file)
{
    return JXRequest::upload(url(path), file);
}

QString AccountClient::url(const QString &path)
{
    return AppSettings::accountUrl() + path;
}

JXRequest AccountClient::get(const QString &path)
{
    return JXRequest::get(url(path));
}

JXRequest AccountClient::post(const QString &path)
{
    return JXRequest::post(url(path));
}
