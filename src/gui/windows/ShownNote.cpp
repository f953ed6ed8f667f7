#include "windows/ShownNote.h"

#include "windows/NoteWindow.h"

ShownNote::ShownNote() : window(new NoteWindow())
{
    window->setEntry(this);
}

ShownNote::~ShownNote()
{
    delete window;
}
