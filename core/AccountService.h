#pragma once

#include "core/JXResponseModel.h"

#include <QString>
#include <functional>

class QObject;

// The account service's calls that screens below the account area make: the user's information
// (the web page asks for it when its page closes itself) and the report of a shown advertisement.
class AccountService final
{
public:
    AccountService() = delete;

    using Reply = std::function<void(const JXResponseModel &)>;

    // GET /user/info with the loading overlay and the common headers; transport failures are
    // ignored (the overlay is hidden). `success` gets every reply with a body, unless a newer
    // request for the user's information of the same context was sent since; `ended` (when given)
    // is called once the request is over, whatever its outcome, while the context exists.
    static void userInfo(QObject *context, Reply success, std::function<void()> ended = {});

    // GET /total/advert without an overlay. The report matters whatever happens to the screen that
    // showed the advertisement, so it is sent without a context and its answer is not read.
    static void reportAdShown(const QString &position, const QString &positionId, const QString &adId);
};
