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
constexpr int Gap = 4;       // between notes laid side by side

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

QRect noteRectOf(const NoteFields &note, const Settings &vars, QSize screen)
{
    if (note.height >= 3)
        return QRect(note.left, note.top, note.width, note.height);
    const int code = std::clamp(note.height, 0, int(vars.sizeDivisors.size()) - 1);
    const int divisor = std::max(1, vars.sizeDivisors[code]);
    return QRect(note.left, note.top, screen.width() / divisor, screen.height() / divisor);
}

namespace {

// The room a window may take: off the top and left edges by the margin,
// off the right and bottom edges by the edge space.
QRect usableArea(const QRect &workArea)
{
    return workArea.adjusted(Margin, Margin, -EdgeSpace, -EdgeSpace);
}

bool coversAny(const QRect &place, const std::vector<QRect> &occupied)
{
    return std::any_of(occupied.begin(), occupied.end(), [&place](const QRect &taken) {
        return taken.isValid() && place.intersects(taken);
    });
}

} // namespace

// The candidates are the usable area's top left and the places just right
// of and just below each occupied rectangle: a free place, if any, starts at
// one of them when taken top to bottom, left to right.
std::optional<QPoint> findFreePlace(QSize size, const std::vector<QRect> &occupied, const QRect &workArea)
{
    const QRect usable = usableArea(workArea);
    std::vector<int> xs{usable.left()};
    std::vector<int> ys{usable.top()};
    for (const QRect &taken : occupied) {
        if (!taken.isValid())
            continue;
        xs.push_back(taken.right() + 1 + Gap);
        ys.push_back(taken.bottom() + 1 + Gap);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (const int y : ys) {
        for (const int x : xs) {
            const QRect place(QPoint(x, y), size);
            if (usable.contains(place) && !coversAny(place, occupied))
                return place.topLeft();
        }
    }
    return std::nullopt;
}

void placeNewNote(Note &note, NoteRange notes, const Settings &vars, QSize screen, const QRect &workArea,
                  const QRect &keepClear)
{
    if (!vars.randomPosition) {
        // The notes on the desktop, and those still to come onto it (armed:
        // not closed for their occurrence), which come back to their place.
        std::vector<QRect> occupied{keepClear};
        for (const NoteEntry &entry : notes) {
            if (entry.shown || (!entry.fired && !entry.editing))
                occupied.push_back(noteRectOf(entry.record, vars, screen));
        }
        const QRect own = noteRectOf(note, vars, screen);
        if (usableArea(workArea).contains(own) && !coversAny(own, occupied))
            return; // the template's place is free
        if (const std::optional<QPoint> place = findFreePlace(own.size(), occupied, workArea)) {
            note.left = place->x();
            note.top = place->y();
            return;
        }
    }
    cascadeNewNote(note, notes, workArea);
}

std::vector<QPoint> arrangeInRows(const std::vector<QSize> &sizes, const QRect &workArea, const QRect &keepClear)
{
    const QRect usable = usableArea(workArea);
    std::vector<QPoint> places;
    std::vector<QRect> occupied{keepClear};
    int round = 0; // how often the rows started again at the top
    const auto rowStart = [&] { return usable.left() + round * Margin; };
    QPoint next = usable.topLeft();
    int rowHeight = 0;
    for (const QSize &size : sizes) {
        // A note larger than the work area, or one the panel leaves no room
        // for, is put where it stands after a few tries rather than searched
        // for without end.
        for (int tries = 0;; ++tries) {
            const QRect place(next, size);
            const auto covered = std::find_if(occupied.begin(), occupied.end(), [&place](const QRect &taken) {
                return taken.isValid() && place.intersects(taken);
            });
            if (tries < 64 && place.right() > usable.right() && next.x() > rowStart()) {
                next = QPoint(rowStart(), next.y() + rowHeight + Gap); // a new row
                rowHeight = 0;
                continue;
            }
            if (tries < 64 && place.bottom() > usable.bottom() && next.y() > usable.top() + round * Margin) {
                // Full: over the first rows again, shifted so each stays in sight.
                round = (round + 1) % 8;
                occupied.assign({keepClear});
                next = QPoint(rowStart(), usable.top() + round * Margin);
                rowHeight = 0;
                continue;
            }
            if (tries < 64 && covered != occupied.end()) {
                next.setX(covered->right() + 1 + Gap);
                continue;
            }
            places.push_back(next);
            occupied.push_back(place);
            rowHeight = std::max(rowHeight, size.height());
            next.setX(place.right() + 1 + Gap);
            break;
        }
    }
    return places;
}
