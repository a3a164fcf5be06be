/*
 * Sends the create request and reports its outcome by toast. A failure calls allowRetry; a success
 * calls accepted at once and leave a second later.
 */
#include "record/photos/RecordCreateRequest.h"

#include "core/AppSettings.h"
#include "core/JXRequestFeedback.h"
#include "core/ui/HUDToast.h"

#include <QTimer>

void createRecord(QObject *page, RecordApi::Record record, const JXParameters &params, std::function<void()> allowRetry,
                  std::function<void()> accepted, std::function<void()> leave)
{
    RecordApi::createRecord(
        record, params, page,
        [page, allowRetry, accepted, leave](const JXResponseModel &reply) {
            // A reply can arrive and still refuse the record, so the code is checked here too.
            if (reply.code != 200) {
                // This road shows no message of its own: say why the record was not made.
                allowRetry();
                RecordApi::showError(reply.msg.isEmpty() ? QStringLiteral("上传失败，请重试") : reply.msg);
                return;
            }
            accepted();
            HUDToast::showSuccess(QStringLiteral("上传成功"));
            // With page as the timer's context, leave is not called if the page is destroyed
            // within that second.
            QTimer::singleShot(1000, page, leave);
        },
        [allowRetry](const JXResponseModel &) {
            allowRetry();
            RecordApi::showError(QStringLiteral("上传失败，请重试"));
        });
}
