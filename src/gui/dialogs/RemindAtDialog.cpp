/*
 * A modal picker for a reminder moment: the static ask() builds the dialog around a proposed
 * moment and runs it. It returns chosen() only when OK was pressed, and nothing otherwise. The
 * edit cannot go below the moment the dialog was built, and the result is cut to whole minutes.
 */
#include "dialogs/RemindAtDialog.h"

#include "texts/UiTexts.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QVBoxLayout>

RemindAtDialog::RemindAtDialog(const UiTexts &texts, DateTime proposal, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("remindAtDialog"));
    const QString title = texts.text(CaptionText::RemindAtTitle);
    setWindowTitle(title);
    m_edit = new QDateTimeEdit(toQDateTime(proposal), this);
    m_edit->setObjectName(QStringLiteral("remindAtEdit"));
    m_edit->setAccessibleName(title);
    m_edit->setCalendarPopup(true);
    m_edit->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat) + QStringLiteral(" HH:mm"));
    // The floor is the present at construction and does not move while the dialog stays open.
    m_edit->setMinimumDateTime(toQDateTime(now()));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
}

DateTime RemindAtDialog::chosen() const
{
    QDateTime moment = m_edit->dateTime();
    // Drops seconds and milliseconds; for example, 14:05:37.250 becomes 14:05:00.
    moment.setTime(QTime(moment.time().hour(), moment.time().minute()));
    return fromQDateTime(moment);
}

std::optional<DateTime> RemindAtDialog::ask(const UiTexts &texts, DateTime proposal, QWidget *parent)
{
    RemindAtDialog dialog(texts, proposal, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}
