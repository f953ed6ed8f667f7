#pragma once
// The note dialog's Advanced Alarm Settings page: a repeating rule built
// from the start, how it ends and how often it comes, with the next three
// moments it comes due shown as the user edits it. The rule's arithmetic is
// WizardRules'; this page only shows and reads it.

#include "rules/WizardRule.h"

#include <QWidget>
#include <array>

class UiTexts;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;

class AdvancedAlarmPage : public QWidget
{
    Q_OBJECT
public:
    AdvancedAlarmPage(const UiTexts &texts, QWidget *parent = nullptr);

    // The note's rule; empty: the page is off and a new rule starts now.
    void load(const QString &rule);
    // Whether the note's alarm is this page's rule rather than the quick
    // alarm panel's.
    bool isOn() const;
    // The rule the controls give, or the one loaded when the user changed
    // nothing of a rule the controls cannot show.
    QString rule() const;
    // Why the rule cannot be stored, in one line; empty when it can.
    QString problem() const;

    void applyLanguage();

signals:
    // Turned on or off, or the rule changed.
    void changed();

private:
    QWidget *buildStartEnd();
    QWidget *buildRepeat();
    QWidget *buildWeekly();
    QWidget *buildMonthly();
    QWidget *buildDates();
    QWidget *buildEvery();
    void nameControls();
    void connectControls();
    void showChoice(const WizardChoice &choice);
    WizardChoice readChoice() const;
    void update();
    void addDate();
    void removeDate();

    const UiTexts &m_texts;
    QString m_handWritten; // a loaded rule the controls cannot show
    bool m_edited = false;

    QGroupBox *m_onGroup = nullptr;
    QLabel *m_quickOffLabel = nullptr;
    QGroupBox *m_startEndGroup = nullptr;
    QLabel *m_dateLabel = nullptr, *m_timeLabel = nullptr;
    QDateEdit *m_startDate = nullptr;
    QTimeEdit *m_startTime = nullptr;
    QRadioButton *m_onlyOnce = nullptr, *m_withoutEnd = nullptr, *m_untilDate = nullptr;
    QDateEdit *m_endDate = nullptr;

    QGroupBox *m_repeatGroup = nullptr;
    QLabel *m_frequencyLabel = nullptr;
    QComboBox *m_frequency = nullptr;
    QStackedWidget *m_frequencyPages = nullptr;

    QLabel *m_weeklyLabel = nullptr;
    QComboBox *m_weeklyFrequency = nullptr;
    QSpinBox *m_weeks = nullptr;
    std::array<QCheckBox *, 7> m_weekDays{};

    QLabel *m_scheduleLabel = nullptr;
    QComboBox *m_scheduleType = nullptr;
    QListWidget *m_daysOfMonth = nullptr;
    QLabel *m_weekOfMonthLabel = nullptr, *m_dayOfWeekLabel = nullptr;
    QComboBox *m_weekOfMonth = nullptr, *m_dayOfWeek = nullptr;

    QDateEdit *m_dateToAdd = nullptr;
    QPushButton *m_addDate = nullptr, *m_removeDate = nullptr;
    QListWidget *m_dates = nullptr;

    QSpinBox *m_interval = nullptr;
    QLabel *m_viewingLabel = nullptr;
    std::array<QCheckBox *, 7> m_viewingDays{};

    QLabel *m_nextLabel = nullptr;
    QLabel *m_nextMoments = nullptr;
    QLabel *m_problemLabel = nullptr;
};
