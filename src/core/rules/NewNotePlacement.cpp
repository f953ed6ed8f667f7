#include "rules/NewNotePlacement.h"

#include "notes/NoteEntry.h"
#include "notes/Note.h"
#include "platform/Random.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int customScheme = 8;
constexpr int Margin = 16;   // from the top left corner, and the cascade step
constexpr int EdgeSpace = 4; // kept free at the right and bottom of the work area

bool closeTo(const StoredNote &other, const Note &note)
{
    return std::abs(other.top - note.top) < Margin && std::abs(other.left - note.left) < Margin;
}

bool anyNoteCloseTo(NoteRange notes, const Note &note)
{
    return std::any_of(notes.begin(), notes.end(),
                       [&note](const NoteEntry &entry) { return closeTo(entry.record, note); });
}

} // namespace

ColorScheme schemeOf(const Settings &vars, int scheme)
{
    if (scheme == customScheme)
        return {vars.customColorBackgr, vars.customColorHead, vars.customColorText};
    return vars.colorSchemes.at(std::clamp(scheme, 0, int(vars.colorSchemes.size()) - 1));
}

void takeRandomScheme(Note &note, const Settings &vars)
{
    const ColorScheme scheme = schemeOf(vars, rng().random(customScheme + 1));
    note.backgrColor = scheme.backgrColor;
    note.headColor = scheme.headColor;
    note.textColor = scheme.textColor;
}

void takeRandomPlace(Note &note, const Settings &vars, QSize screen, const QRect &workArea)
{
    int width = note.width;
    int height = note.height;
    if (note.height < 3) {
        // A size code stands for a share of the screen; a code out of range
        // (a damaged record) is read as the nearest one.
        const int code = std::clamp(note.height, 0, int(vars.sizeDivisors.size()) - 1);
        const int divisor = std::max(1, vars.sizeDivisors[code]);
        width = screen.width() / divisor;
        height = screen.height() / divisor;
    }
    note.top = workArea.y() + rng().randomRange(Margin, workArea.height() - height - EdgeSpace);
    note.left = workArea.x() + rng().randomRange(Margin, workArea.width() - width - EdgeSpace);
}

void cascadeNewNote(Note &note, NoteRange notes, const QRect &workArea)
{
    const int bottom = workArea.y() + workArea.height();
    const int right = workArea.x() + workArea.width();
    // The stored sizes count as they are: a size code is that many pixels.
    while (anyNoteCloseTo(notes, note)) {
        note.top += Margin;
        note.left += Margin;
        if (note.top + note.height >= bottom - EdgeSpace || note.left + note.width >= right - EdgeSpace)
            break;
    }
}
