#pragma once

#include "core/JXRequest.h"
#include "core/ServicePaths.h"

#include <QString>

class JXRequestFeedback;

// One client per remote service: its base address, the headers its requests carry and where its
// requests show their overlays and messages. Every request of the app starts from one of them, so
// a request carries the headers of the service it is made for, whatever its address looks like.
//
//     DataClient::get(DataPaths::getWaterInfo).caller(this).slot(…).onAccepted(…).send();
//
// The features' API classes name the operations (path, parameters, options) and read the answers
// into their own types; screens call those.
class ServiceClient final
{
public:
    enum class Service { Data, Account };

    static const ServiceClient &data();
    static const ServiceClient &account();

    Service service() const { return m_service; }
    QString baseUrl() const;
    QString url(const char *path) const;
    // The header set of a GET or POST, in sending order: the device, version and identity fields
    // when `common`, and the account service's own fields on its requests either way.
    JXHeaders headers(bool common) const;
    // The header set of a file upload: the device, version and identity fields only.
    JXHeaders uploadHeaders() const;
    JXRequestFeedback &feedback() const;

    [[nodiscard]] JXRequest get(const char *path) const;
    [[nodiscard]] JXRequest post(const char *path) const;
    [[nodiscard]] JXRequest upload(const char *path, const JXUploadFile &file) const;

private:
    explicit ServiceClient(Service service) : m_service(service) {}

    Service m_service;
};

// The fasting-data service; takes only its own paths.
class DataClient final
{
public:
    DataClient() = delete;
    static QString url(DataPath path);
    [[nodiscard]] static JXRequest get(DataPath path);
    [[nodiscard]] static JXRequest post(DataPath path);
    [[nodiscard]] static JXRequest upload(DataPath path, const JXUploadFile &file);
    // Where its requests and the operations on it say what went wrong.
    static JXRequestFeedback &feedback();
};

// The account service; takes only its own paths.
class AccountClient final
{
public:
    AccountClient() = delete;
    static QString url(AccountPath path);
    [[nodiscard]] static JXRequest get(AccountPath path);
    [[nodiscard]] static JXRequest post(AccountPath path);
    static JXRequestFeedback &feedback();
};
