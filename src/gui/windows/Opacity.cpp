/*
 * Holds one process-wide opacity applier and a shown flag in function-local statics, created on
 * first use; the applier starts as systemOpacityApplier's and may be replaced, even with null.
 */
#include "windows/Opacity.h"

#include "platform/WindowHelper.h"

namespace {
OpacityApplier &currentApplier()
{
    static OpacityApplier applier = systemOpacityApplier();
    return applier;
}

bool &shownFlag()
{
    static bool shown = true;
    return shown;
}
} // namespace

OpacityApplier systemOpacityApplier()
{
    return WindowHelper::opacitySupported() ? &WindowHelper::setOpacity : nullptr;
}

OpacityApplier opacityApplier()
{
    return currentApplier();
}

void setOpacityApplier(OpacityApplier applier)
{
    currentApplier() = applier;
}

bool opacityShown()
{
    return shownFlag();
}

void setOpacityShown(bool shown)
{
    shownFlag() = shown;
}

void applyAlpha(QWidget *window, int value)
{
    // A null applier makes this a no-op.
    if (OpacityApplier apply = currentApplier())
        apply(window, value);
}
