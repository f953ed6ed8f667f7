/*
 * Owns its NoteWindow from construction until destruction or releaseWindow, and keeps the window
 * pointed back at this entry while it is owned.
 */
#include "windows/ShownNote.h"

#include "windows/NoteWindow.h"

ShownNote::ShownNote(const ProgramContext &program, const NoteId &id) : window(new NoteWindow(program, id))
{
    window->setEntry(this);
}

ShownNote::~ShownNote()
{
    delete window;
}

NoteWindow *ShownNote::releaseWindow()
{
    NoteWindow *released = window;
    window = nullptr;
    if (released)
        released->setEntry(nullptr);
    return released;
}
