/*
 * Tests ShortcutSettingsBox on its own. The box loads the five stored shortcuts from Settings into
 * key fields, stores edited keys back, refuses keys it cannot store, and shows a status line per
 * key from the grab results. The fixture gives the box its texts with applyLanguage, then loads
 * default Settings from an empty temporary folder. Controls are found by object name, and each key
 * field and status label is named after its action with KeyEdit or KeyStatus appended. The last
 * tests check that switching language rewrites status lines already shown and that every control
 * can be named by assistive tools.
 */
#include "dialogs/ShortcutSettingsBox.h"
#include "settings/Settings.h"
#include "support/Fixtures.h"
#include "texts/UiTexts.h"

#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class ShortcutSettingsBoxTest : public ::testing::Test
{
protected:
    ShortcutSettingsBoxTest()
    {
        texts.loadBuiltInTexts();
        box.applyLanguage(texts);
        box.load(vars);
    }

    QKeySequenceEdit *edit(const char *name) const
    {
        // For example, newNote gives the field named newNoteKeyEdit.
        return box.findChild<QKeySequenceEdit *>(QLatin1String(name) + QStringLiteral("KeyEdit"));
    }
    QLabel *status(const char *name) const
    {
        return box.findChild<QLabel *>(QLatin1String(name) + QStringLiteral("KeyStatus"));
    }
    QCheckBox *useCheck() const { return box.findChild<QCheckBox *>(QStringLiteral("useShortcutsCheck")); }

    TempFolder folder;
    // Declared after folder, so its path exists when vars and texts are built.
    Settings vars{folder.path(), folder.path()};
    UiTexts texts{folder.path()};
    ShortcutSettingsBox box;
};

TEST_F(ShortcutSettingsBoxTest, ShowsTheStoredKeysOffByDefaultAndStoresThemBack)
{
    ASSERT_NE(useCheck(), nullptr);
    EXPECT_FALSE(useCheck()->isChecked());
    // With the use box unticked, the key fields are disabled.
    EXPECT_FALSE(edit("newNote")->isEnabled());
    EXPECT_EQ(edit("newNote")->keySequence(), QKeySequence(QStringLiteral("Ctrl+F10")));
    EXPECT_EQ(edit("editor")->keySequence(), QKeySequence(QStringLiteral("Shift+F11")));
    EXPECT_EQ(edit("options")->keySequence(), QKeySequence(QStringLiteral("Ctrl+F11")));
    EXPECT_EQ(edit("quickNote")->keySequence(), QKeySequence(QStringLiteral("F10")));
    EXPECT_EQ(edit("clipboardNote")->keySequence(), QKeySequence(QStringLiteral("Ctrl+Shift+V")));

    useCheck()->setChecked(true);
    EXPECT_TRUE(edit("newNote")->isEnabled());
    edit("newNote")->setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+N")));
    // Clearing a field stores 0, meaning no shortcut for that action.
    edit("editor")->setKeySequence(QKeySequence());
    box.findChild<QCheckBox *>(QStringLiteral("editableClipboardCheck"))->setChecked(true);
    Settings stored(folder.path(), folder.path());
    box.store(stored);
    EXPECT_TRUE(stored.useGlobalShortcuts);
    EXPECT_EQ(stored.hotKeys[0].key, (0x4E << 16) | 3); // N with Alt and Control
    EXPECT_EQ(stored.hotKeys[1].key, 0);                // no shortcut
    // The clipboard note's untouched Ctrl+Shift+V comes back as its stored code.
    EXPECT_EQ(stored.hotKeys[4].key, 5636102);
    EXPECT_TRUE(stored.editableClipboard);
}

TEST_F(ShortcutSettingsBoxTest, AKeyThatCannotBeStoredIsRefusedOnItsStatusLine)
{
    useCheck()->setChecked(true);
    // A volume key has no stored form, so the field goes back to its previous F10 and the status
    // line explains why.
    edit("quickNote")->setKeySequence(QKeySequence(Qt::Key_VolumeUp));
    EXPECT_EQ(edit("quickNote")->keySequence(), QKeySequence(QStringLiteral("F10")));
    EXPECT_TRUE(status("quickNote")->text().contains(QStringLiteral("cannot be used")));
    // Slot 3 is the quick note, and its stored key is still the F10 value.
    EXPECT_EQ(box.key(3), 7929856);
    // A second chord in the field is dropped: a shortcut is one key combination.
    edit("quickNote")->setKeySequence(QKeySequence(QStringLiteral("Ctrl+K, Ctrl+L")));
    EXPECT_EQ(edit("quickNote")->keySequence(), QKeySequence(QStringLiteral("Ctrl+K")));
}

TEST_F(ShortcutSettingsBoxTest, EachKeySaysWhatBecameOfItAndTheBoxWhenNothingCanBeGrabbed)
{
    // Results come in slot order: new note, editor, options, quick note, clipboard note. Off
    // leaves a status empty, and Full support hides the support label.
    box.showResults({KeyGrab::Grabbed, KeyGrab::Taken, KeyGrab::UsedTwice, KeyGrab::NoSuchKey, KeyGrab::Off},
                    GlobalKeyGrabber::Support::Full);
    EXPECT_EQ(status("newNote")->text(), QStringLiteral("Works"));
    EXPECT_EQ(status("editor")->text(), QStringLiteral("Another program holds this key"));
    EXPECT_EQ(status("options")->text(), QStringLiteral("Another shortcut has this key"));
    EXPECT_EQ(status("quickNote")->text(), QStringLiteral("This keyboard has no such key"));
    EXPECT_TRUE(status("clipboardNote")->text().isEmpty());
    const QLabel *support = box.findChild<QLabel *>(QStringLiteral("shortcutSupportLabel"));
    EXPECT_TRUE(support->isHidden());

    // With no grab support, the label appears and every key reads Not possible here, even keys
    // that are Off.
    box.showResults(QList<KeyGrab>(5, KeyGrab::Off), GlobalKeyGrabber::Support::None);
    EXPECT_FALSE(support->isHidden());
    EXPECT_TRUE(support->text().contains(QStringLiteral("not possible here")));
    EXPECT_EQ(status("newNote")->text(), QStringLiteral("Not possible here"));
}

TEST_F(ShortcutSettingsBoxTest, TheStatusLinesFollowTheLanguage)
{
    useCheck()->setChecked(true);
    box.showResults({KeyGrab::Grabbed, KeyGrab::Taken, KeyGrab::Off, KeyGrab::Off, KeyGrab::Off},
                    GlobalKeyGrabber::Support::XWaylandOnly);
    // Puts the refused-key message on the quick-note line so its translation can be checked too.
    edit("quickNote")->setKeySequence(QKeySequence(Qt::Key_VolumeUp));
    UiTexts french(QStringLiteral(PINVALE_RESOURCE_DIR "/Lang/"));
    french.loadBuiltInTexts();
    // A result of 0 means the French file from the resource folder was selected.
    ASSERT_EQ(french.selectLanguage(QStringLiteral("Français (French)")), 0);

    // Re-texts the box, including the status lines already on display.
    box.applyLanguage(french);

    EXPECT_EQ(useCheck()->text(), QStringLiteral("Utiliser les raccourcis globaux"));
    EXPECT_EQ(status("newNote")->text(), QStringLiteral("Fonctionne"));
    EXPECT_EQ(status("editor")->text(), QStringLiteral("Un autre programme utilise cette touche"));
    EXPECT_TRUE(status("quickNote")->text().endsWith(QStringLiteral(" ne peut pas servir de raccourci")))
        << status("quickNote")->text().toStdString();
    EXPECT_TRUE(box.findChild<QLabel *>(QStringLiteral("shortcutSupportLabel"))->text().startsWith(
        QStringLiteral("Sur ce bureau Wayland")));
    box.applyLanguage(texts); // the box keeps no pointer to a language that goes away
}

TEST_F(ShortcutSettingsBoxTest, EveryControlHasANameAndAnAccessibleName)
{
    EXPECT_EQ(box.title().trimmed(), QStringLiteral("Shortcuts:"));
    for (QWidget *control : box.findChildren<QWidget *>()) {
        if (control->parentWidget() != &box)
            continue; // the key fields' own inner line edits
        EXPECT_FALSE(control->objectName().isEmpty()) << control->metaObject()->className();
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
    // The accessible name is the action's caption text, colon included.
    EXPECT_EQ(edit("clipboardNote")->accessibleName(), QStringLiteral("Create 'Clipboard' Note:"));
}

} // namespace
