/*
 * Holds the three program-wide pointers in file-local globals: publish sets all three, withdraw
 * nulls them, and the accessors return the last published values, null before any publish.
 */
#include "ProgramObjects.h"

namespace {
Settings *g_settings = nullptr;
NoteStore *g_notes = nullptr;
UiTexts *g_texts = nullptr;
} // namespace

Settings *appSettings()
{
    return g_settings;
}

NoteStore *appNotes()
{
    return g_notes;
}

UiTexts *appTexts()
{
    return g_texts;
}

namespace ProgramObjects {

void publish(Settings *settings, NoteStore *notes, UiTexts *texts)
{
    g_settings = settings;
    g_notes = notes;
    g_texts = texts;
}

void withdraw()
{
    publish(nullptr, nullptr, nullptr);
}

} // namespace ProgramObjects
