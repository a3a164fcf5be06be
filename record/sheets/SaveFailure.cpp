#include "record/sheets/SaveFailure.h"

#include "record/RecordApi.h"

namespace {
void show(const QString &text)
{
    RecordApi::showError(text);
}
} // namespace

void SaveFailure::refused(const JXResponseModel &reply)
{
    // The GET road shows a non-empty message itself.
    if (reply.msg.isEmpty())
        show(QStringLiteral("保存失败，请重试"));
}

void SaveFailure::failed(const JXResponseModel &)
{
    show(QStringLiteral("网络异常，保存失败，请重试"));
}
