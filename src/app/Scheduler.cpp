// The one-second scheduler of the main form: which notes appear on the
// desktop and when, the remind-later countdowns, the removal of closed
// windows, the VIP flash step, the hover check that starts fades, and the
// writing of the notes file after every change.

#include "app/AlarmRules.h"
#include "app/Globals.h"
#include "app/TForm1.h"
#include "notes/TNote.h"
#include "platform/Cursor.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "windows/AList.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"
#include "windows/mHideS.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

bool isClosed(const NoteWindow *window)
{
    return window->CloseState == 0 || window->CloseState == 1;
}

// Counts put-away notes down; a note whose countdown ends comes back with
// the remind sound. Returns whether a window was taken away or shown.
bool runCountdowns(TForm1 &form)
{
    bool changed = false;
    for (Note_List *node = Notes->Head; node; node = node->Next) {
        int32_t &countdown = node->Note.RemindCountdown;
        if (countdown > 0) {
            if (node->Shown) {
                form.CloseNoteWindow(node->Note.Number);
                changed = true;
            }
            --countdown;
        } else if (countdown == 0) {
            countdown = -1;
            if (!node->Shown) {
                form.ShowNoteWindow(form.Timer1, node);
                if (!node->Shown) {
                    // A closed window still awaits removal: the reminder
                    // comes at the next tick rather than being lost.
                    countdown = 0;
                    continue;
                }
                changed = true;
            }
            form.PlayEventSound(seRemind);
        }
    }
    return changed;
}

bool vipFlashes(const NoteWindow *window)
{
    return window->CloseState == -1 && window->ListNode && window->Settings.Vip && window->ListNode->Shown
           && !window->ListNode->Editing;
}

// Gives shown VIP notes their flash step and destroys the windows closed
// since the last tick. After a removal the pass starts over, so the entries
// before it get their flash step again. Returns whether anything was removed.
bool runWindowPass(TForm1 &form)
{
    bool changed = false;
    QList<AList *> &windows = form.ShownWindows;
    for (qsizetype i = 0; i < windows.size();) {
        AList *entry = windows[i];
        if (vipFlashes(entry->Window))
            entry->Window->VipFlash();
        if (isClosed(entry->Window)) {
            windows.removeAt(i);
            delete entry;
            changed = true;
            i = 0;
            continue;
        }
        ++i;
    }
    return changed;
}

// A note window keeps its stored size code until it is shown: the code
// stands for a share of the screen, never less than the window's minimum.
void applySizeCode(NoteWindow &window, int code)
{
    const int divisor = Vars->SizeDivisors[std::clamp(code, 0, 2)];
    const QSize screen = Screen::Size();
    const int width = divisor > 0 ? screen.width() / divisor : 0;
    const int height = divisor > 0 ? screen.height() / divisor : 0;
    window.Settings.Width = std::max(width, window.MinWidth);
    window.Settings.Height = std::max(height, window.MinHeight);
}

bool cursorInside(const One_Note &settings, QPoint cursor)
{
    return settings.Left <= cursor.x() && cursor.x() <= settings.Left + settings.Width && settings.Top <= cursor.y()
           && cursor.y() <= settings.Top + settings.Height;
}

// What MakeOpaque does, without taking the lock the tick already holds.
void makeSolid(AList &entry)
{
    NoteWindow &window = *entry.Window;
    entry.FadeState = 1;
    entry.OffTicks = 0;
    window.Alpha = Vars->MaxAValue;
    SetAlpha(&window, static_cast<int>(std::ceil(window.Alpha)));
    window.Opaque = true;
    window.FadedOut = false;
}

// Larger notes fade faster, so that every fade takes about as long to see.
float sizeFactorFor(float areaRatio)
{
    float factor = 2.5f;
    if (areaRatio <= 0.3333f)
        factor = 2.0f;
    if (areaRatio <= 0.1444f)
        factor = 1.5f;
    if (areaRatio <= 0.0625f)
        factor = 1.2f;
    if (areaRatio <= 0.04f)
        factor = 1.0f;
    return factor;
}

void startFade(AList &entry)
{
    const One_Note &settings = entry.Window->Settings;
    entry.FadeState = -1;
    Vars->FadePending = true;
    entry.Window->Alpha = Vars->MaxAValue;
    const float area = static_cast<float>(settings.Width) * static_cast<float>(settings.Height);
    entry.AreaRatio = Vars->ScreenArea > 0 ? area / static_cast<float>(Vars->ScreenArea) : 1.0f;
    entry.SizeFactor = sizeFactorFor(entry.AreaRatio);
    entry.FadeStep = std::max(Vars->AlphaStep * Vars->AlphaSpeed * entry.SizeFactor, 0.1f);
}

bool takesPartInHover(const NoteWindow &window)
{
    return window.ListNode && window.ListNode->Shown && !window.Settings.Vip && !window.Dragging;
}

} // namespace

void TForm1::Timer1Timer()
{
    CheckTrayIcon();
    if (!Vars || !Notes)
        return;
    Lock lock(MainLock);
    ResetFired();
    CheckAlarms();
    bool changed = runCountdowns(*this);
    changed = runWindowPass(*this) || changed;
    if (changed)
        RefreshEditorList();
    CheckHover();
    if (Vars->FadePending && FadeThread && FadeThread->Suspended())
        FadeThread->Resume();
    if (Notes->Modified)
        Notes->SaveNotes(); // a failure leaves the list modified: the next tick tries again
}

void TForm1::ResetFired()
{
    const TDateTime now = Now();
    const AlarmRules::DecodedNow decoded = AlarmRules::Decode(now);
    const auto armable = [](const Note_List *node) { return !node->Shown && !node->Editing && node->Fired; };
    if (TodayDay != decoded.Day) {
        Today = now;
        DecodeDate(Today, TodayYear, TodayMonth, TodayDay);
        for (Note_List *node = Notes->Head; node; node = node->Next) {
            if (armable(node) && AlarmRules::RearmsOnNewDay(node->Note))
                node->Fired = 0;
        }
    }
    for (Note_List *node = Notes->Head; node; node = node->Next) {
        if (armable(node) && AlarmRules::RearmsTimeNote(node->Note, decoded, Vars->DueTolerance))
            node->Fired = 0;
    }
}

void TForm1::CheckAlarms()
{
    if (!Vars || !Notes)
        return;
    Lock lock(MainLock);
    const AlarmRules::DecodedNow now = AlarmRules::Decode(Now());
    bool shown = false;
    for (Note_List *node = Notes->Head; node; node = node->Next) {
        if (node->Shown || node->Editing || node->Fired)
            continue;
        const AlarmRules::Verdict verdict = AlarmRules::Evaluate(node->Note, now, Vars->DueTolerance);
        if (verdict.ReminderSpent) {
            node->Note.setReminderActive(0);
            Notes->Modified = 1; // or a restart would show it again as late
        }
        if (!verdict.Due)
            continue;
        ShowNoteWindow(this, node);
        shown = true;
        if (verdict.Late)
            PlayEventSound(seLate);
        if (verdict.OnTime)
            PlayEventSound(seRemind);
    }
    if (shown)
        RefreshEditorList();
}

void TForm1::ShowNoteWindow(QObject *sender, Note_List *node)
{
    if (!node || node->Note.RemindCountdown >= 0)
        return;
    Lock lock(MainLock);
    // While a closed window awaits removal by the tick, no note is shown.
    if (std::any_of(ShownWindows.cbegin(), ShownWindows.cend(),
                    [](const AList *entry) { return entry->Window->CloseState >= 0; }))
        return;
    for (const AList *entry : std::as_const(ShownWindows)) {
        const Note_List *shownNode = entry->Window->ListNode;
        if (shownNode && shownNode->Note.Number == node->Note.Number) {
            CloseNoteWindow(node->Note.Number);
            node->Fired = 0;
            node->Editing = 0;
            break;
        }
    }

    auto *entry = new AList;
    NoteWindow &window = *entry->Window;
    FileNoteToNote(node->Note, window.Settings);
    window.Settings.HeaderFont.AssignNameSizeStyle(Vars->HeaderFont);
    window.Settings.TextFont.AssignNameSizeStyle(Vars->TextFont);
    window.Images = &ImageList2;
    window.ListNode = node;
    if (node->Note.Height < 3)
        applySizeCode(window, node->Note.Height);
    ShownWindows.append(entry);
    node->Shown = 1;
    if (node->Note.PlaySound)
        Sound::PlayAsync(node->Note.SoundFile);
    window.BuildWindow(sender);
}

void TForm1::CloseNoteWindow(int number)
{
    Lock lock(MainLock);
    for (qsizetype i = 0; i < ShownWindows.size(); ++i) {
        Note_List *node = ShownWindows[i]->Window->ListNode;
        if (node && node->Note.Number == number) {
            node->Editing = 0;
            node->Shown = 0;
            delete ShownWindows.takeAt(i);
            break;
        }
    }
    // Numbers shift when notes are deleted; every window follows its note.
    for (AList *entry : std::as_const(ShownWindows)) {
        NoteWindow &window = *entry->Window;
        if (window.ListNode && window.ListNode->Note.Number != window.Settings.Number)
            window.Settings.Number = window.ListNode->Note.Number;
    }
}

void TForm1::PlayEventSound(SoundEvent event)
{
    Sound::PlayAsync(Vars->SoundFiles[event]);
}

void TForm1::CheckHover()
{
    // Reading the pointer is a round trip to the window server; with no
    // note on the desktop there is nothing to ask it for.
    if (!Vars->UseAlpha || ShownWindows.isEmpty())
        return;
    const QPoint cursor = Cursor::Pos();
    for (AList *entry : std::as_const(ShownWindows)) {
        if (entry->FadeState == 1 && entry->OffTicks < Vars->FadeDelayTicks)
            ++entry->OffTicks;
        const NoteWindow &window = *entry->Window;
        if (!takesPartInHover(window))
            continue;
        if (cursorInside(window.Settings, cursor)) {
            entry->OffTicks = 0;
            if (entry->FadeState != 1 || !window.Opaque)
                makeSolid(*entry);
        } else if (entry->FadeState == 1 && entry->OffTicks == Vars->FadeDelayTicks) {
            startFade(*entry);
        }
    }
}
