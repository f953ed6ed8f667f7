/*
 * Each list entry creates one NoteWindow with itself and deletes it with itself.
 */
#include "windows/AList.h"

#include "windows/NoteWindow.h"

AList::AList() : Window(new NoteWindow())
{
}

AList::~AList()
{
    delete Window;
}
