#include "app/NewNotePlacement.h"

#include "notes/Note_List.h"
#include "notes/One_Note.h"
#include "platform/Random.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int CustomScheme = 8;
constexpr int Margin = 16;   // from the top left corner, and the cascade step
constexpr int EdgeSpace = 4; // kept free at the right and bottom of the work area

bool CloseTo(const File_Note &other, const One_Note &note)
{
    return std::abs(other.Top - note.Top) < Margin && std::abs(other.Left - note.Left) < Margin;
}

bool AnyNoteCloseTo(const Note_List *head, const One_Note &note)
{
    for (const Note_List *node = head; node; node = node->Next) {
        if (CloseTo(node->Note, note))
            return true;
    }
    return false;
}

} // namespace

ColorScheme SchemeOf(const MVARS &vars, int scheme)
{
    if (scheme == CustomScheme)
        return {vars.CustomColorBackgr, vars.CustomColorHead, vars.CustomColorText};
    return vars.ColorSchemes.at(std::clamp(scheme, 0, int(vars.ColorSchemes.size()) - 1));
}

void TakeRandomScheme(One_Note &note, const MVARS &vars)
{
    const ColorScheme scheme = SchemeOf(vars, Rng().Random(CustomScheme + 1));
    note.BackgrColor = scheme.BackgrColor;
    note.HeadColor = scheme.HeadColor;
    note.TextColor = scheme.TextColor;
}

void TakeRandomPlace(One_Note &note, const MVARS &vars, QSize screen, QSize workArea)
{
    int width = note.Width;
    int height = note.Height;
    if (note.Height < 3) {
        // A size code stands for a share of the screen; a code out of range
        // (a damaged record) is read as the nearest one.
        const int code = std::clamp(note.Height, 0, int(vars.SizeDivisors.size()) - 1);
        const int divisor = std::max(1, vars.SizeDivisors[code]);
        width = screen.width() / divisor;
        height = screen.height() / divisor;
    }
    note.Top = Rng().RandomRange(Margin, workArea.height() - height - EdgeSpace);
    note.Left = Rng().RandomRange(Margin, workArea.width() - width - EdgeSpace);
}

void CascadeNewNote(One_Note &note, const Note_List *head, QSize workArea)
{
    // The stored sizes count as they are: a size code is that many pixels.
    while (AnyNoteCloseTo(head, note)) {
        note.Top += Margin;
        note.Left += Margin;
        if (note.Top + note.Height >= workArea.height() - EdgeSpace
            || note.Left + note.Width >= workArea.width() - EdgeSpace)
            break;
    }
}
