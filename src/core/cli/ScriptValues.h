#pragma once
// The values a script writes on the command line: dates, times of day,
// durations and colour scheme names. Each parser returns nothing for text
// that is not exactly such a value.

#include "platform/DateTime.h"

#include <QString>
#include <optional>

class UiTexts;

namespace ScriptValues {

// "YYYY-MM-DD HH:MM" (seconds ":SS" may follow), a real moment between the
// years 1900 and 9999.
std::optional<DateTime> parseDateTime(const QString &text);
// "YYYY-MM-DD": the whole day.
std::optional<DateTime> parseDate(const QString &text);
// "HH:MM" (the hour may have one digit): a fraction of a day.
std::optional<DateTime> parseTimeOfDay(const QString &text);
// A whole number and a unit, s, m, h or d ("90s", "15m", "2h", "1d"): the
// length in seconds, more than none and at most ten years.
std::optional<qint64> parseDuration(const QString &text);

// The moment `seconds` after `from`, to the second.
DateTime addSeconds(DateTime from, qint64 seconds);

// The colour scheme number (0..7 the built-in schemes, 8 the custom colours)
// whose name in the note dialog is `name`, in English or in the language of
// `texts`, without regard to case; -1 when no scheme has that name.
int schemeByName(const QString &name, const UiTexts *texts);
// The English names, for messages and help.
QString schemeNames();

// Dates and moments as scripts read them: "2024-05-01", "2024-05-01 10:15"
// and the ISO 8601 form "2024-05-01T10:15:30".
QString formatDate(DateTime date);
QString formatMinute(DateTime moment);
QString formatIso(DateTime moment);

} // namespace ScriptValues
