#pragma once

#include "record/RecordApi.h"

#include <QString>
#include <functional>

class QObject;

// Creates a diet or body-state record once its photos are up. Accepted: `accepted`, "上传成功" as
// a success, then `leave` a second later. Refused or failed: `allowRetry` and a toast saying so, so the page
// keeps what the user entered and can be saved again. Nothing runs once `page` is gone.
void createRecord(QObject *page, RecordApi::Record record, const JXParameters &params, std::function<void()> allowRetry,
                  std::function<void()> accepted, std::function<void()> leave);
