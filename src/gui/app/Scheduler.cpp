// The one-second scheduler of the main form: which notes appear on the
// desktop and when, the remind-later countdowns, the removal of closed
// windows, the VIP flash step, the hover check that starts fades, and the
// writing of the notes file after every change.

#include "rules/AlarmRules.h"
#include "app/Globals.h"
#include "app/PinvaleApp.h"
#include "notes/NoteStore.h"
#include "platform/Cursor.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "windows/ShownNote.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"
#include "windows/NoteFader.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

bool isClosed(const NoteWindow *window)
{
    return window->closeState == 0 || window->closeState == 1;
}

// Counts put-away notes down; a note whose countdown ends comes back with
// the remind sound. Returns whether a window was taken away or shown.
bool runCountdowns(PinvaleApp &form)
{
    bool changed = false;
    for (NoteEntry *node = Notes->head; node; node = node->next) {
        int32_t &countdown = node->record.remindCountdown;
        if (countdown > 0) {
            if (node->shown) {
                form.closeNoteWindow(node->record.number);
                changed = true;
            }
            --countdown;
        } else if (countdown == 0) {
            countdown = -1;
            if (!node->shown) {
                form.showNoteWindow(form.tickTimer, node);
                if (!node->shown) {
                    // A closed window still awaits removal: the reminder
                    // comes at the next tick rather than being lost.
                    countdown = 0;
                    continue;
                }
                changed = true;
            }
            form.playEventSound(seRemind);
        }
    }
    return changed;
}

bool vipFlashes(const NoteWindow *window)
{
    return window->closeState == -1 && window->listNode && window->note.vip && window->listNode->shown
           && !window->listNode->editing;
}

// Gives shown VIP notes their flash step and destroys the windows closed
// since the last tick. After a removal the pass starts over, so the entries
// before it get their flash step again. Returns whether anything was removed.
bool runWindowPass(PinvaleApp &form)
{
    bool changed = false;
    QList<ShownNote *> &windows = form.shownWindows;
    for (qsizetype i = 0; i < windows.size();) {
        ShownNote *entry = windows[i];
        if (vipFlashes(entry->window))
            entry->window->vipFlash();
        if (isClosed(entry->window)) {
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
    const int divisor = Vars->sizeDivisors[std::clamp(code, 0, 2)];
    const QSize screen = Screen::size();
    const int width = divisor > 0 ? screen.width() / divisor : 0;
    const int height = divisor > 0 ? screen.height() / divisor : 0;
    window.note.width = std::max(width, window.minWidth);
    window.note.height = std::max(height, window.minHeight);
}

bool cursorInside(const Note &settings, QPoint cursor)
{
    return settings.left <= cursor.x() && cursor.x() <= settings.left + settings.width && settings.top <= cursor.y()
           && cursor.y() <= settings.top + settings.height;
}

// What makeOpaque does, without taking the lock the tick already holds.
void makeSolid(ShownNote &entry)
{
    NoteWindow &window = *entry.window;
    entry.fadeState = 1;
    entry.offTicks = 0;
    window.alpha = Vars->maxAValue;
    setAlpha(&window, static_cast<int>(std::ceil(window.alpha)));
    window.opaque = true;
    window.fadedOut = false;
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

void startFade(ShownNote &entry)
{
    const Note &settings = entry.window->note;
    entry.fadeState = -1;
    Vars->fadePending = true;
    entry.window->alpha = Vars->maxAValue;
    const float area = static_cast<float>(settings.width) * static_cast<float>(settings.height);
    entry.areaRatio = Vars->screenArea > 0 ? area / static_cast<float>(Vars->screenArea) : 1.0f;
    entry.sizeFactor = sizeFactorFor(entry.areaRatio);
    entry.fadeStep = std::max(Vars->alphaStep * Vars->alphaSpeed * entry.sizeFactor, 0.1f);
}

bool takesPartInHover(const NoteWindow &window)
{
    return window.listNode && window.listNode->shown && !window.note.vip && !window.dragging;
}

} // namespace

void PinvaleApp::tick()
{
    checkTrayIcon();
    if (!Vars || !Notes)
        return;
    Lock lock(mainLock);
    resetFired();
    checkAlarms();
    bool changed = runCountdowns(*this);
    changed = runWindowPass(*this) || changed;
    if (changed)
        refreshEditorList();
    checkHover();
    if (Vars->fadePending && fadeThread && fadeThread->suspended())
        fadeThread->resume();
    if (Notes->modified)
        Notes->saveNotes(); // a failure leaves the list modified: the next tick tries again
}

void PinvaleApp::resetFired()
{
    const DateTime moment = now();
    const AlarmRules::DecodedNow decoded = AlarmRules::decode(moment);
    const auto armable = [](const NoteEntry *node) { return !node->shown && !node->editing && node->fired; };
    if (todayDay != decoded.day) {
        today = moment;
        decodeDate(today, todayYear, todayMonth, todayDay);
        for (NoteEntry *node = Notes->head; node; node = node->next) {
            if (armable(node) && AlarmRules::rearmsOnNewDay(node->record))
                node->fired = 0;
        }
    }
    for (NoteEntry *node = Notes->head; node; node = node->next) {
        if (armable(node) && AlarmRules::rearmsTimeNote(node->record, decoded, Vars->dueTolerance))
            node->fired = 0;
    }
}

void PinvaleApp::checkAlarms()
{
    if (!Vars || !Notes)
        return;
    Lock lock(mainLock);
    const AlarmRules::DecodedNow current = AlarmRules::decode(now());
    bool shown = false;
    for (NoteEntry *node = Notes->head; node; node = node->next) {
        if (node->shown || node->editing || node->fired)
            continue;
        const AlarmRules::Verdict verdict = AlarmRules::evaluate(node->record, current, Vars->dueTolerance);
        if (verdict.reminderSpent) {
            node->record.setReminderActive(0);
            Notes->modified = 1; // or a restart would show it again as late
        }
        if (!verdict.due)
            continue;
        showNoteWindow(this, node);
        shown = true;
        if (verdict.late)
            playEventSound(seLate);
        if (verdict.onTime)
            playEventSound(seRemind);
    }
    if (shown)
        refreshEditorList();
}

void PinvaleApp::showNoteWindow(QObject *sender, NoteEntry *node)
{
    if (!node || node->record.remindCountdown >= 0)
        return;
    Lock lock(mainLock);
    // While a closed window awaits removal by the tick, no note is shown.
    if (std::any_of(shownWindows.cbegin(), shownWindows.cend(),
                    [](const ShownNote *entry) { return entry->window->closeState >= 0; }))
        return;
    for (const ShownNote *entry : std::as_const(shownWindows)) {
        const NoteEntry *shownNode = entry->window->listNode;
        if (shownNode && shownNode->record.number == node->record.number) {
            closeNoteWindow(node->record.number);
            node->fired = 0;
            node->editing = 0;
            break;
        }
    }

    auto *entry = new ShownNote;
    NoteWindow &window = *entry->window;
    storedToNote(node->record, window.note);
    window.note.headerFont.assignNameSizeStyle(Vars->headerFont);
    window.note.textFont.assignNameSizeStyle(Vars->textFont);
    window.images = &imageList2;
    window.listNode = node;
    if (node->record.height < 3)
        applySizeCode(window, node->record.height);
    shownWindows.append(entry);
    node->shown = 1;
    if (node->record.playSound)
        Sound::playAsync(node->record.soundFile);
    window.buildWindow(sender);
}

void PinvaleApp::closeNoteWindow(int number)
{
    Lock lock(mainLock);
    for (qsizetype i = 0; i < shownWindows.size(); ++i) {
        NoteEntry *node = shownWindows[i]->window->listNode;
        if (node && node->record.number == number) {
            node->editing = 0;
            node->shown = 0;
            delete shownWindows.takeAt(i);
            break;
        }
    }
    // Numbers shift when notes are deleted; every window follows its note.
    for (ShownNote *entry : std::as_const(shownWindows)) {
        NoteWindow &window = *entry->window;
        if (window.listNode && window.listNode->record.number != window.note.number)
            window.note.number = window.listNode->record.number;
    }
}

void PinvaleApp::playEventSound(SoundEvent event)
{
    Sound::playAsync(Vars->soundFiles[event]);
}

void PinvaleApp::checkHover()
{
    // Reading the pointer is a round trip to the window server; with no
    // note on the desktop there is nothing to ask it for.
    if (!Vars->useAlpha || shownWindows.isEmpty())
        return;
    const QPoint cursor = Cursor::pos();
    for (ShownNote *entry : std::as_const(shownWindows)) {
        if (entry->fadeState == 1 && entry->offTicks < Vars->fadeDelayTicks)
            ++entry->offTicks;
        const NoteWindow &window = *entry->window;
        if (!takesPartInHover(window))
            continue;
        if (cursorInside(window.note, cursor)) {
            entry->offTicks = 0;
            if (entry->fadeState != 1 || !window.opaque)
                makeSolid(*entry);
        } else if (entry->fadeState == 1 && entry->offTicks == Vars->fadeDelayTicks) {
            startFade(*entry);
        }
    }
}
