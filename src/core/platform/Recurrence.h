#pragma once
// A repeating moment written as iCalendar text (RFC 5545 lines DTSTART,
// RRULE, RDATE and EXDATE), in the local wall-clock time the notes keep.
// libical's recurrence iterator computes its occurrences; nothing here
// counts days by hand.

#include "platform/DateTime.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class Recurrence
{
public:
    // The rule the text gives, or nothing with the reason in one line.
    static std::optional<Recurrence> parse(const QString &text, QString *error = nullptr);

    // The text in the form it is stored: DTSTART first, one line each.
    QString text() const;
    // The RRULE value alone ("FREQ=..."), empty when there is none.
    QString rrule() const { return QString::fromLatin1(m_rrule); }
    DateTime start() const;

    // The first occurrence strictly after `after`, nothing when none ever
    // comes. A wall-clock time that a daylight-saving change skips comes
    // that much later, as the clock then reads.
    std::optional<DateTime> nextAfter(DateTime after) const;
    // The last occurrence after `after` and not after `upTo`.
    std::optional<DateTime> lastBetween(DateTime after, DateTime upTo) const;

private:
    using Seconds = int64_t; // whole seconds on the notes' day count

    template <typename Visit>
    void walk(Seconds from, Visit &&visit) const;

    Seconds m_start = 0;
    QByteArray m_rrule;
    std::vector<Seconds> m_dates;   // RDATE
    std::vector<Seconds> m_skipped; // EXDATE
};
