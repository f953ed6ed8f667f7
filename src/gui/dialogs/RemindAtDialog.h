#pragma once
// The small picker of Remind Later's "At...": a date and a time of day,
// starting from a proposal, never before the present minute.

#include "platform/DateTime.h"

#include <QDialog>
#include <optional>

class QDateTimeEdit;
class UiTexts;

class RemindAtDialog : public QDialog
{
    Q_OBJECT
public:
    RemindAtDialog(const UiTexts &texts, DateTime proposal, QWidget *parent = nullptr);

    DateTime chosen() const;

    // Shows the picker; the moment chosen, or nothing when it was cancelled.
    static std::optional<DateTime> ask(const UiTexts &texts, DateTime proposal, QWidget *parent = nullptr);

private:
    QDateTimeEdit *m_edit = nullptr;
};
