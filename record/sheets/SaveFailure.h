#pragma once

#include "core/JXResponseModel.h"

// Tells the user that a save did not go through, so a sheet that stays open with their choice
// does not look as if it ignored the tap. A refused answer whose message the request manager has
// already shown adds nothing.
namespace SaveFailure {
void refused(const JXResponseModel &reply);
void failed(const JXResponseModel &failure);
} // namespace SaveFailure
