#include "record/photos/RecordCreateRequest.h"

#include "core/AppSettings.h"
#include "core/ui/HUDToast.h"
#include "core/JXRequestFeedback.h"
#include "core/ui/HUDToast.h"

#include <QPointer>
#include <QTimer>

void createRecord(QObject *page, RecordApi::Record record, const JXParameters &params, std::function<void()> allowRetry,
                  std::function<void()> accepted, std::function<void()> leave)
{
    QPointer<QObject> alive(page);
    RecordApi::createRecord(
        record, params, page,
        [alive, allowRetry, accepted, leave](const JXResponseModel &reply) {
            if (!alive)
                return;
            if (reply.code != 200) {
                // This road shows no message of its own: say why the record was not made.
                allowRetry();
                RecordApi::showError(reply.msg.isEmpty() ? QStringLiteral("上传失败，请重试") : reply.msg);
                return;
            }
            accepted();
            HUDToast::showSuccess(QStringLiteral("上传成功"));
            QTimer::singleShot(1000, alive, [alive, leave] {
                if (alive)
                    leave();
            });
        },
        [alive, allowRetry](const JXResponseModel &) {
            if (!alive)
                return;
            allowRetry();
            RecordApi::showError(QStringLiteral("上传失败，请重试"));
        });
}
