#pragma once
// The note dialog's Actions page: the programs a note starts and the sites
// it opens when it comes due, and whether it may do so at all. Test runs an
// action at once; Add refuses a site the launcher would not open.

#include "rules/NoteActions.h"

#include <QWidget>

class UiTexts;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class ActionsPage : public QWidget
{
    Q_OBJECT
public:
    ActionsPage(const UiTexts &texts, QWidget *parent = nullptr);

    void load(const NoteActions &actions);
    // The actions as the page holds them.
    NoteActions actions() const;

    void applyLanguage();

signals:
    // A message or the file dialog is about to open over the page, and has closed.
    void systemDialogOpening();
    void systemDialogClosed();

private:
    QWidget *buildChoice();
    QWidget *buildPrograms();
    QWidget *buildSites();
    void nameControls();
    void nameControlsForAccessibility();
    void connectControls();
    void showKind();

    void browseProgram();
    void addProgram();
    void testProgram();
    void removeProgram();
    void programSelected();
    ProgramAction typedProgram() const;

    void addSite();
    void testSite();
    void removeSite();
    void siteSelected();
    QString typedSite() const;

    // Whether the note's text field holds the actions with one more.
    bool fitsWith(const NoteActions &more);
    void warn(const QString &problem);

    const UiTexts &m_texts;

    QCheckBox *m_enabledCheck = nullptr;
    QLabel *m_selectLabel = nullptr;
    QRadioButton *m_programsChoice = nullptr, *m_sitesChoice = nullptr;
    QStackedWidget *m_kindPages = nullptr;

    QGroupBox *m_programsGroup = nullptr;
    QLabel *m_fileLabel = nullptr, *m_parametersLabel = nullptr, *m_programListLabel = nullptr;
    QLineEdit *m_fileEdit = nullptr, *m_parametersEdit = nullptr;
    QPushButton *m_browseButton = nullptr, *m_addProgramButton = nullptr, *m_testProgramButton = nullptr;
    QListWidget *m_programList = nullptr;
    QPushButton *m_removeProgramButton = nullptr;

    QGroupBox *m_sitesGroup = nullptr;
    QLabel *m_siteLabel = nullptr, *m_siteListLabel = nullptr, *m_browserNote = nullptr;
    QLineEdit *m_siteEdit = nullptr;
    QPushButton *m_addSiteButton = nullptr, *m_testSiteButton = nullptr;
    QListWidget *m_siteList = nullptr;
    QPushButton *m_removeSiteButton = nullptr;
};
