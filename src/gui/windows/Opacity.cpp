#include "windows/Opacity.h"

#include "app/Globals.h"
#include "app/PinvaleApp.h"
#include "settings/Settings.h"
#include "windows/ShownNote.h"
#include "windows/NoteWindow.h"
#include "platform/WindowHelper.h"

#include <cmath>
#include <mutex>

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

void setAlpha(NoteWindow *window, int value)
{
    if (OpacityApplier apply = currentApplier())
        apply(window, value);
}

void makeOpaque(NoteWindow *window)
{
    if (!Form1 || !Vars || !window)
        return;
    std::lock_guard<std::recursive_mutex> guard(Form1->mainLock);
    ShownNote *entry = window->findOwnEntry();
    if (entry) {
        window->opaque = true;
        window->fadedOut = false;
        entry->fadeState = 1;
        entry->offTicks = 0;
        window->alpha = static_cast<float>(Vars->maxAValue);
        setAlpha(window, static_cast<int>(std::ceil(window->alpha)));
    }
}
