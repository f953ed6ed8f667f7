/*
 * Holds at most one legacy text per field, in a list searched in order.
 */
#include "notes/LegacyTexts.h"

void LegacyTexts::keep(TextField field, LegacyText text)
{
    for (Entry &entry : m_entries) {
        if (entry.field == field) {
            // Keeping a field again replaces its text instead of adding a second entry.
            entry.text = std::move(text);
            return;
        }
    }
    m_entries.append(Entry{field, std::move(text)});
}

const LegacyText *LegacyTexts::of(TextField field) const
{
    for (const Entry &entry : m_entries) {
        if (entry.field == field)
            return &entry.text;
    }
    return nullptr;
}
