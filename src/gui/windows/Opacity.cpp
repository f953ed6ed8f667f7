#include "windows/Opacity.h"

#include "platform/WindowHelper.h"

namespace {
OpacityApplier &currentApplier()
{
    static OpacityApplier applier = systemOpacityApplier();
    return applier;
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

void applyAlpha(QWidget *window, int value)
{
    if (OpacityApplier apply = currentApplier())
        apply(window, value);
}
