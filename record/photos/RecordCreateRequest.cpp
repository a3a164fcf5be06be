#include "record/photos/RecordCreateRequest.h"

#include "core/AppSettings.h"
#include "core/ui/HUDToast.h"
#include "core/JXRequestFeedback.h"

#include <QPointer>
#include <QTimer>

void createRecord(QObject *page, const QString &path, const JXParameters &params, std::function<void()> allowRetry,
                  std::function<void()> accepted, std::function<void()> leave)
{
    QPointer<QObject> alive(page);
    JXNetworkingRequestManager *manager = JXNetworkingRequestManager::sharedJXNetworkingRequestManager();
    manager->JKPOST(
        AppSettings::dataUrl() + path, {}, true, true, params, page,
        [alive, manager, allowRetry, accepted, leave](const JXResponseModel &reply) {
            if (!alive)
                return;
            if (reply.code != 200) {
                // This road shows no message of its own: say why the record was not made.
                allowRetry();
                manager->feedback().showError(reply.msg.isEmpty() ? QStringLiteral("上传失败，请重试") : reply.msg);
                return;
            }
            accepted();
            HUDToast::showSuccess(QStringLiteral("上传成功"));
            QTimer::singleShot(1000, alive, [alive, leave] {
                if (alive)
                    leave();
            });
        },
        [alive, manager, allowRetry](const JXResponseModel &) {
            if (!alive)
                return;
            allowRetry();
            manager->feedback().showError(QStringLiteral("上传失败，请重试"));
        });
}
