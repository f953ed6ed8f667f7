#include "texts/BuiltInTexts.h"

#include <span>

// Each table holds only its named rows; every other row is empty. Some named
// rows belong to features this program does not have: they keep their places
// so that the numbers of the others hold, and a language file may still fill
// them. The source is UTF-8 (the language names).

namespace {

struct Row
{
    int number;
    const char *text;
};

#define PINVALE_TEXT_ROW(name, row, english) {row, english},
constexpr Row DialogRows[] = {PINVALE_DIALOG_TEXTS(PINVALE_TEXT_ROW)};
constexpr Row CaptionRows[] = {PINVALE_CAPTION_TEXTS(PINVALE_TEXT_ROW)};
constexpr Row TextHintRows[] = {PINVALE_HINT_TEXTS(PINVALE_TEXT_ROW)};
#undef PINVALE_TEXT_ROW

// A row given twice, out of order or past its table's end would put a text
// where another belongs or outside the table.
constexpr bool rowsAscendWithin(std::span<const Row> rows, int count)
{
    int previous = -1;
    for (const Row &row : rows) {
        if (row.number <= previous || row.number >= count)
            return false;
        previous = row.number;
    }
    return true;
}
static_assert(rowsAscendWithin(DialogRows, BuiltInTexts::DialogCount));
static_assert(rowsAscendWithin(CaptionRows, BuiltInTexts::CaptionCount));
static_assert(rowsAscendWithin(TextHintRows, BuiltInTexts::TextHintCount));

QStringList fillTable(int count, std::span<const Row> rows)
{
    QStringList table(count);
    for (const Row &row : rows)
        table[row.number] = QString::fromUtf8(row.text);
    return table;
}

} // namespace

namespace BuiltInTexts {

QStringList dialogs() { return fillTable(DialogCount, DialogRows); }
QStringList captions() { return fillTable(CaptionCount, CaptionRows); }
QStringList textsHints() { return fillTable(TextHintCount, TextHintRows); }

QString english(CaptionText row)
{
    switch (row) {
#define PINVALE_TEXT_ROW(name, number, english) \
    case CaptionText::name: \
        return QString::fromUtf8(english);
        PINVALE_CAPTION_TEXTS(PINVALE_TEXT_ROW)
#undef PINVALE_TEXT_ROW
    }
    return QString();
}

} // namespace BuiltInTexts
