// The Options dialog's life: showing on a page, loading the controls from
// the settings, OK, closing without OK, the page change and the topmost band.

#include "dialogs/OptionsDialog.h"

#include "dialogs/OptionsTexts.h"
#include "dialogs/ShortcutSettingsBox.h"
#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "platform/WindowHelper.h"
#include "texts/UiTexts.h"
#include "rules/OptionsScales.h"
#include "settings/Settings.h"
#include "windows/Opacity.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

using namespace OptionsTexts;

// --- opening

void OptionsDialog::showOptions()
{
    showPage(m_program.settings.optionsTab);
}

void OptionsDialog::showAbout()
{
    showPage(AboutPage);
}

// The page is chosen before the dialog shows, as the user would not see it
// change; the About page starts its slideshow once the dialog is visible.
void OptionsDialog::showPage(int page)
{
    {
        const QSignalBlocker blocker(m_pages);
        m_pages->setCurrentIndex(page);
    }
    show();
    WindowHelper::bringToFront(this);
    if (m_pages->currentIndex() == AboutPage)
        enterAboutPage();
}

// In the middle of the work area, each time: another language may have
// made the dialog wider since it was last shown. Run as it is shown, when
// its size is known and before the window system maps it.
void OptionsDialog::placeOnScreen()
{
    // The size the loaded texts need on every page: the groups of a page
    // not shown do not tell it when their texts change, so every layout
    // measures again.
    for (QLayout *inner : findChildren<QLayout *>())
        inner->invalidate();
    m_pages->updateGeometry();
    layout()->activate();
    // With its frame, once the window manager has given it one.
    const QSize frame = frameGeometry().size().expandedTo(size());
    const QRect area = Screen::workArea();
    move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

void OptionsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    emit shownChanged(true);
    loadControls();
    placeOnScreen();
}

// Every showing starts from the settings as they are.
void OptionsDialog::loadControls()
{
    Settings *settings = &m_program.settings;
    m_fontsChanged = false;
    m_confirmed = false;
    m_savedHeaderFont = settings->headerFont;
    m_savedTextFont = settings->textFont;
    m_soundsChanged = false;
    m_savedSoundFiles = settings->soundFiles;

    showFontSample(m_headerFontSample, settings->headerFont);
    showFontSample(m_textFontSample, settings->textFont);
    m_remindSpin->setValue(OptionsScales::remindMinutes(settings->remindInterval));
    m_warningCheck->setChecked(settings->warning);
    m_autoRunCheck->setChecked(settings->useAutoRun);
    m_trayOnStartupCheck->setChecked(settings->trayOnStartup);
    m_announceCheck->setChecked(settings->announceDueNotes);

    m_eventCombo->setCurrentIndex(0);
    m_soundPathEdit->setText(settings->soundFiles[0]);

    loadTransparency();

    m_newShowAllCheck->setChecked(!settings->classicShowAll);
    m_newScheduledCheck->setChecked(!settings->classicScheduled);
    m_newHideAllCheck->setChecked(!settings->classicHideAll);
    commandBoxClicked();

    m_languageCombo->setCurrentIndex(0);
    const int current = m_languageCombo->findData(m_program.texts.languageName);
    if (current >= 0)
        m_languageCombo->setCurrentIndex(current);

    m_randomColorCheck->setChecked(settings->randomColor);
    m_randomPositionCheck->setChecked(settings->randomPosition);
    m_shortcutsBox->load(*settings);

    m_workDefaultNote.assign(m_program.notes.defaultNote());
    drawDefaultNoteExample();
}

// The sliders show the stored levels rounded down; the working levels are
// then those positions rounded up, which is what OK stores when nothing is
// touched. Where the window system has no translucency the controls are
// off; where nothing composites the windows, they work but a line says
// that nothing will show.
void OptionsDialog::loadTransparency()
{
    const Settings *settings = &m_program.settings;
    const bool available = opacityApplier() != nullptr;
    m_compositorNotice->setVisible(available && !WindowHelper::compositingManagerRunning());
    m_transparencyCheck->setEnabled(available);
    if (!available) {
        m_transparencyCheck->setChecked(false);
        enableTransparencyControls(false);
        return;
    }
    m_workUseAlpha = settings->useAlpha;
    m_transparencyCheck->setChecked(settings->useAlpha);
    m_workMaxAlpha = settings->maxAValue;
    m_workMinAlpha = settings->minAValue;
    m_workAlphaSpeed = settings->alphaSpeed;
    m_maxLevelSlider->setValue(OptionsScales::levelPosition(settings->maxAValue));
    m_minLevelSlider->setValue(OptionsScales::levelPosition(settings->minAValue));
    m_speedSlider->setValue(OptionsScales::speedPosition(settings->alphaSpeed));
    transparencyToggled();
    maxLevelMoved(m_maxLevelSlider->value());
    minLevelMoved(m_minLevelSlider->value());
}

// --- OK

void OptionsDialog::confirm()
{
    Settings *settings = &m_program.settings;
    if (m_fontsChanged)
        emit noteFontsChanged();
    storeGeneral();
    const QString newDefaultSound = settings->soundFiles[DefaultSound];
    if (m_soundsChanged && newDefaultSound != m_savedSoundFiles[DefaultSound])
        emit defaultSoundChanged(m_savedSoundFiles[DefaultSound], newDefaultSound);
    storeTransparency();
    settings->classicHideAll = !m_newHideAllCheck->isChecked();
    settings->classicScheduled = !m_newScheduledCheck->isChecked();
    settings->classicShowAll = !m_newShowAllCheck->isChecked();
    emit notesRepaintRequested();
    m_program.texts.selectLanguage(m_languageCombo->currentData().toString());
    m_program.notes.setDefaultNote(m_workDefaultNote);
    settings->randomColor = m_randomColorCheck->isChecked();
    settings->randomPosition = m_randomPositionCheck->isChecked();
    m_shortcutsBox->store(*settings); // grabbed by the program once the dialog is closed
    // Everything is applied by now; a failed save was shown to the user and
    // leaves the dialog open, where Cancel undoes only sounds and fonts.
    if (m_services.saveConfiguration && !m_services.saveConfiguration().isEmpty())
        return;
    m_confirmed = true;
    accept();
}

void OptionsDialog::storeGeneral()
{
    Settings *settings = &m_program.settings;
    settings->remindInterval = OptionsScales::remindIntervalMs(m_remindSpin->value());
    settings->warning = m_warningCheck->isChecked();
    settings->useAutoRun = m_autoRunCheck->isChecked();
    emit autoRunChanged(settings->useAutoRun);
    settings->trayOnStartup = m_trayOnStartupCheck->isChecked();
    settings->announceDueNotes = m_announceCheck->isChecked();
}

// Without translucency the stored levels stay as they were.
void OptionsDialog::storeTransparency()
{
    if (!opacityApplier())
        return;
    Settings *settings = &m_program.settings;
    settings->maxAValue = static_cast<uint8_t>(m_workMaxAlpha);
    settings->minAValue = static_cast<uint8_t>(m_workMinAlpha);
    settings->useAlpha = m_workUseAlpha;
    settings->alphaSpeed = m_workAlphaSpeed;
    OptionsScales::orderAlphaLevels(settings->minAValue, settings->maxAValue);
    settings->recomputeAlpha();
}

void OptionsDialog::showShortcutResults(const QList<KeyGrab> &results, GlobalKeyGrabber::Support support)
{
    m_shortcutsBox->showResults(results, support);
}

// --- closing

// Every way of closing ends here: OK, Cancel, Escape, the close box.
void OptionsDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    m_tipTimer->stop();
    leaveTopmostBand();
    if (!m_confirmed)
        undoUnconfirmedChanges();
    emit shownChanged(false);
}

// Sound paths and fonts went into the settings as they were chosen; the
// rest never left the dialog.
void OptionsDialog::undoUnconfirmedChanges()
{
    Settings *settings = &m_program.settings;
    if (m_soundsChanged)
        settings->soundFiles = m_savedSoundFiles;
    if (m_fontsChanged) {
        settings->headerFont = m_savedHeaderFont;
        settings->textFont = m_savedTextFont;
    }
    m_soundsChanged = m_fontsChanged = false;
}

// --- pages

// The user picked a page: General and Others are remembered for the next
// Options command; the About page runs its slideshow while it is shown.
void OptionsDialog::pageChosen(int page)
{
    if (page == GeneralPage || page == OthersPage) {
        m_program.settings.optionsTab = page;
        m_tipTimer->stop();
    } else if (page == AboutPage && isVisible()) {
        enterAboutPage();
    }
}

// --- the topmost band

// The About page shows the program's picture, the one its window carries.
// (A new window picture is an event of its own, not a change event.)
bool OptionsDialog::event(QEvent *event)
{
    if (event->type() == QEvent::WindowIconChange && m_programIcon)
        m_programIcon->setPixmap(windowIcon().pixmap(48, 48));
    return QDialog::event(event);
}

void OptionsDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        restoreTopmostBand();
}

void OptionsDialog::leaveTopmostBand()
{
    if (windowFlags() & Qt::WindowStaysOnTopHint)
        WindowHelper::setStayOnTop(this, false);
}

// Back above other windows, unless a modal dialog of the program (the
// template's note dialog, a font or file dialog) is still open over it.
void OptionsDialog::restoreTopmostBand()
{
    if (!isVisible() || QApplication::activeModalWidget())
        return;
    if (!(windowFlags() & Qt::WindowStaysOnTopHint))
        WindowHelper::setStayOnTop(this, true);
}
