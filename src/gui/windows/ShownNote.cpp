#include "windows/ShownNote.h"

#include "windows/NoteWindow.h"

ShownNote::ShownNote() : window(new NoteWindow())
{
}

ShownNote::~ShownNote()
{
    delete window;
}
