/*
 * Opacity changes reach the window system only through the optional procedure in Vars; MakeOpaque,
 * holding the main lock, clears a window's fade in both the window and its shown-window entry and
 * shows it at MaxAValue.
 */
#include "windows/Opacity.h"

#include "app/Globals.h"
#include "app/TForm1.h"
#include "settings/MVARS.h"
#include "windows/AList.h"
#include "windows/NoteWindow.h"

#include <cmath>
#include <mutex>

void SetAlpha(NoteWindow *window, int value)
{
    if (Vars && Vars->SetLayeredWindowAttributesProc)
        Vars->SetLayeredWindowAttributesProc(window, value);
}

void MakeOpaque(NoteWindow *window)
{
    if (!Form1 || !Vars || !window)
        return;
    std::lock_guard<std::recursive_mutex> guard(Form1->MainLock);
    AList *entry = window->FindOwnEntry();
    if (entry) {
        window->Opaque = true;
        window->FadedOut = false;
        entry->FadeState = 1;
        entry->OffTicks = 0;
        window->Alpha = static_cast<float>(Vars->MaxAValue);
        // Rounded up, as the fade steps round, so the shown value matches the stored alpha.
        SetAlpha(window, static_cast<int>(std::ceil(window->Alpha)));
    }
}
