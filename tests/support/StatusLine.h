#pragma once

#include "views/ViewModel.h"

// The one status line a page shows for `model` (through InlineMessage): its
// error when there is one, else its notice.
inline QString statusLine(const ViewModel &model)
{
    return model.errorMessage().isEmpty() ? model.notice() : model.errorMessage();
}

// Whether that line is an error.
inline bool statusIsError(const ViewModel &model)
{
    return !model.errorMessage().isEmpty();
}
