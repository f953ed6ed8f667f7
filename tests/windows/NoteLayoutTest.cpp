// Building a note window: its controls, their places and colours, rolling
// up to the screen edge and keeping the note on the work area.

#include "WindowFixture.h"

#include "app/NoteContextMenu.h"
#include "windows/NoteDesk.h"
#include "app/PinvaleApp.h"
#include "app/Scheduler.h"
#include "app/ToolbarPanel.h"
#include "app/TrayIcon.h"
#include "notes/NoteStore.h"
#include "platform/Screen.h"
#include "settings/Settings.h"
#include "texts/UiTexts.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteGlyphs.h"
#include "windows/NoteLabel.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"

#include <QImage>

namespace {

// Returns the y coordinate just past the widget's last row, in its parent's coordinates; for
// example, a label at y 22 with height 170 gives 192.
int bottomOf(const QWidget *widget)
{
    return widget->y() + widget->height();
}

} // namespace

using NoteLayoutTest = WindowTest;

// The fixture's default note is 300 by 200 at (100, 100). Every button is 18 pixels square on a
// row at y 4. The body sits 2 pixels inside the panel, leaving 290 by 190.
TEST_F(NoteLayoutTest, A300By200NoteGetsItsBackgroundButtonsAndLinesInPlace)
{
    NoteWindow *window = addAndShow();

    EXPECT_EQ(window->geometry(), QRect(100, 100, 300, 200));
    EXPECT_EQ(part<QWidget>(window, "notePanel")->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(part<NoteBackground>(window, "noteBody")->geometry(), QRect(2, 2, 290, 190));
    // The right-hand buttons step 20 pixels leftwards from 274 (300 - 26): 274, 254, 234, 214.
    // Edit sits at 22, which is 4 + 18. Pin and unpin share x 4, since only one of them is shown
    // at a time.
    const std::pair<NoteButton *, int> lefts[] = {
        {part<NoteButton>(window, "closeButton"), 274}, {part<NoteButton>(window, "rollUpButton"), 254}, {part<NoteButton>(window, "remindLaterButton"), 234},
        {part<NoteButton>(window, "deleteButton"), 214}, {part<NoteButton>(window, "editButton"), 22},  {part<NoteButton>(window, "pinButton"), 4},
        {part<NoteButton>(window, "unpinButton"), 4},
    };
    for (const auto &[button, left] : lefts)
        EXPECT_EQ(button->geometry(), QRect(left, 4, 18, 18)) << button->glyphIndex();

    // The header starts at y 22, just under the button row (4 + 18). The text starts right under
    // the header, so its top moves with the header's height.
    EXPECT_EQ(part<NoteLabel>(window, "headerLabel")->geometry(), QRect(4, 22, 287, part<NoteLabel>(window, "headerLabel")->height()));
    EXPECT_EQ(part<NoteLabel>(window, "textLabel")->geometry().topLeft(), QPoint(4, 22 + part<NoteLabel>(window, "headerLabel")->height()));
    EXPECT_EQ(part<NoteLabel>(window, "textLabel")->width(), 288);
    EXPECT_TRUE(window->isVisible());
    // The note is a frameless tool window, so its own panel and buttons stand in for the usual
    // frame.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(NoteLayoutTest, ButtonsShowTheirOwnPicturesAndHints)
{
    NoteWindow *window = addAndShow();

    // Pin and unpin share one hint but use different glyphs. No button uses glyph 6, and the
    // picture test below skips that index too.
    const std::tuple<NoteButton *, int, HintText> buttons[] = {
        {part<NoteButton>(window, "closeButton"), 0, HintText::NoteClose},
        {part<NoteButton>(window, "rollUpButton"), 1, HintText::NoteHide},
        {part<NoteButton>(window, "remindLaterButton"), 2, HintText::NoteRemindLater},
        {part<NoteButton>(window, "deleteButton"), 7, HintText::NoteDelete},
        {part<NoteButton>(window, "editButton"), 3, HintText::NoteEdit},
        {part<NoteButton>(window, "pinButton"), 4, HintText::NoteOnTop},
        {part<NoteButton>(window, "unpinButton"), 5, HintText::NoteOnTop},
    };
    for (const auto &[button, image, hint] : buttons) {
        EXPECT_EQ(button->glyphIndex(), image);
        EXPECT_EQ(button->toolTip(), texts().text(hint));
        EXPECT_FALSE(button->toolTip().isEmpty());
    }
    // Pins one real string, so a hint lookup that returned an empty or wrong text for every key
    // would still fail.
    EXPECT_EQ(part<NoteButton>(window, "closeButton")->toolTip(), QStringLiteral("Close"));
}

TEST_F(NoteLayoutTest, PinShowsWhileOnTopAndUnpinOtherwise)
{
    // Each pass builds a fresh window. Exactly one of pin and unpin is left unhidden, and the
    // stays-on-top flag follows the same setting.
    for (const bool onTop : {false, true}) {
        NoteSetup setup;
        setup.onTop = onTop;
        NoteWindow *window = addAndShow(setup);
        EXPECT_EQ(!part<NoteButton>(window, "pinButton")->isHidden(), onTop);
        EXPECT_EQ(!part<NoteButton>(window, "unpinButton")->isHidden(), !onTop);
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    }
}

TEST_F(NoteLayoutTest, NoteButtonPicturesAreAColourGlyphAndItsGreyTwin)
{
    // The list holds eight 28 by 14 pictures. Columns 0 to 13 hold the colour glyph and columns 14
    // to 27 hold its grey twin.
    const ImageList images = makeNoteButtonImages();
    ASSERT_EQ(images.images.size(), 8);
    EXPECT_EQ(images.width, 28);
    EXPECT_EQ(images.height, 14);
    // Index 6 is not checked, matching the buttons above, which never use it.
    for (const int index : {0, 1, 2, 3, 4, 5, 7}) {
        const QImage picture = images.image(index).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.size(), QSize(28, 14)) << index;
        int painted = 0;
        bool colourful = false;
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 14; ++x) {
                const QRgb glyph = picture.pixel(x, y);
                const QRgb grey = picture.pixel(x + 14, y);
                // Equal alpha at each pixel pair makes the grey twin the same shape as the glyph.
                EXPECT_EQ(qAlpha(glyph), qAlpha(grey));
                // Only fully opaque grey pixels must have red = green = blue; partly transparent
                // edge pixels are not checked.
                if (qAlpha(grey) == 255) {
                    EXPECT_EQ(qRed(grey), qGreen(grey));
                    EXPECT_EQ(qGreen(grey), qBlue(grey));
                }
                if (qAlpha(glyph) > 0)
                    ++painted;
                if (qAlpha(glyph) == 255 && (qRed(glyph) != qGreen(glyph) || qGreen(glyph) != qBlue(glyph)))
                    colourful = true;
            }
        }
        // More than 10 painted pixels rules out an empty glyph, and at least one opaque non-grey
        // pixel rules out a glyph that is grey already.
        EXPECT_GT(painted, 10) << index;
        EXPECT_TRUE(colourful) << index;
    }
    // The close cross is red.
    const QImage cross = images.glyph(0, 0).toImage();
    // (7, 7) is the middle of the 14 by 14 glyph, where the cross strokes meet; its red must be
    // more than twice its green.
    const QRgb middle = cross.pixel(7, 7);
    EXPECT_GT(qRed(middle), 2 * qGreen(middle));
}

// The nearer edge of the screen the note is on: on the screens beside the
// primary one the middle lies at their own origin plus half their width.
TEST_F(NoteLayoutTest, RollingUpParksTheNoteAtTheNearerScreenEdge)
{
    // Three 1280 by 1024 screens sit side by side, with the primary one listed first. Each work
    // area is 994 high, so 30 pixels at the bottom are left out.
    const auto screenAt = [](int x) { return ScreenArea{QRect(x, 0, 1280, 1024), QRect(x, 0, 1280, 994)}; };
    Screen::fix({screenAt(0), screenAt(1280), screenAt(-1280)});
    struct Case
    {
        int left;
        int parkedLeft;
    };
    // Each rolled-up note keeps 10 pixels on its screen. Left 100 on the primary lies before its
    // middle at 640, so it parks at 0 - 290 = -290, while 700 parks at 1280 - 10 = 1270. On the
    // right screen the middle is 1280 + 640 = 1920, giving 1280 - 290 = 990 and 2560 - 10 = 2550.
    // On the left screen the middle is -640, giving -1570 and -10.
    const Case cases[] = {
        {100, -290}, {700, 1270},     // the primary screen
        {1400, 990}, {2100, 2550},    // the screen on its right
        {-1200, -1570}, {-500, -10},  // the screen on its left
    };
    for (const Case c : cases) {
        SCOPED_TRACE(c.left);
        NoteSetup setup;
        setup.left = c.left;
        NoteWindow *window = addAndShow(setup);
        // Measured before rolling up, because the saved height is this sum minus 3.
        const int textAndHeader = part<NoteLabel>(window, "textLabel")->height() + part<NoteLabel>(window, "headerLabel")->height();

        window->toggleCollapsed();

        EXPECT_EQ(window->face().left, c.parkedLeft);
        EXPECT_EQ(window->x(), c.parkedLeft);
        EXPECT_EQ(window->savedLeft(), c.left);
        EXPECT_EQ(window->savedHeight(), textAndHeader - 3);
        // The rolled-up height is what remains after taking away the saved height from 200.
        EXPECT_EQ(window->face().height, 200 - window->savedHeight());
        EXPECT_TRUE(window->isDragging());
        // The stored place stays the one before rolling up; the roll-up
        // itself is stored.
        EXPECT_EQ(noteOf(window)->record.left, c.left);
        EXPECT_EQ(noteOf(window)->record.height, 200);
        EXPECT_EQ(noteOf(window)->record.collapsed, 1);
        // The background save must report that it ran, leave nothing marked as modified, and leave
        // the original left on disk.
        EXPECT_TRUE(notes().collectBackgroundSave(true));
        EXPECT_EQ(notes().isModified(), 0);
        EXPECT_EQ(storedLeftOnDisk(window->storedNote().number), c.left);
    }
}

TEST_F(NoteLayoutTest, ANoteBeyondTheWorkAreaIsPulledBackOnePixelInsideAndSaved)
{
    NoteSetup setup;
    setup.left = 1100;
    setup.top = 900;
    NoteWindow *window = addAndShow(setup);

    // 1100 + 300 = 1400 runs past 1280, so the left becomes 1280 - 300 - 1 = 979. 900 + 200 = 1100
    // runs past 994, so the top becomes 994 - 200 - 1 = 793.
    EXPECT_EQ(window->face().left, 1280 - 300 - 1);
    EXPECT_EQ(window->face().top, 994 - 200 - 1);
    EXPECT_EQ(window->geometry(), QRect(979, 793, 300, 200));
    // The pulled-in place is written to the record and to disk, not only to the window.
    EXPECT_EQ(noteOf(window)->record.left, 979);
    EXPECT_EQ(noteOf(window)->record.top, 793);
    EXPECT_TRUE(notes().collectBackgroundSave(true));
    EXPECT_EQ(notes().isModified(), 0);
    EXPECT_EQ(storedLeftOnDisk(window->storedNote().number), 979);
}

TEST_F(NoteLayoutTest, AnEmptyHeaderStillGetsOneLinesHeight)
{
    // This window keeps the default header, "Shopping", and serves as the height to compare with.
    NoteWindow *withHeader = addAndShow();
    NoteSetup setup;
    setup.header.clear();
    NoteWindow *empty = addAndShow(setup);

    EXPECT_GT(part<NoteLabel>(empty, "headerLabel")->height(), 0);
    EXPECT_EQ(part<NoteLabel>(empty, "headerLabel")->height(), part<NoteLabel>(withHeader, "headerLabel")->height());
    // Because the empty header keeps its line height, the text still starts at 22 plus that
    // height.
    EXPECT_EQ(part<NoteLabel>(empty, "textLabel")->y(), 22 + part<NoteLabel>(empty, "headerLabel")->height());
}

TEST_F(NoteLayoutTest, ASkinIndexOutsideTheSkinsShowsTheFirstSkin)
{
    // The note is built by hand so it can turn on a skin and set an index, 9, that lies past the
    // skin list.
    Note note;
    note.assign(notes().defaultNote());
    note.width = 300;
    note.height = 200;
    note.setUseSkin(1);
    note.setSkinIndex(9);
    NoteWindow *window = show(addNote(note));

    const NoteSkin &classic = notes().skins()[0];
    EXPECT_EQ(classic.name, QStringLiteral("Classic paper"));
    // The window rewrites the skin index to 0 on the note it edits, not only in what it draws.
    EXPECT_EQ(window->noteToEdit().skinIndex(), 0);
    EXPECT_EQ(window->face().backgrColor, classic.backgr);
    EXPECT_EQ(window->face().headColor, classic.head);
    EXPECT_EQ(window->face().textColor, classic.text);
    EXPECT_EQ(part<NoteBackground>(window, "noteBody")->color(), classic.backgr);
    // The panel's Window colour follows the skin background too, so the 2-pixel strip around the
    // body matches it.
    EXPECT_EQ(part<QWidget>(window, "notePanel")->palette().color(QPalette::Window), toQColor(classic.backgr));
    EXPECT_EQ(part<NoteLabel>(window, "headerLabel")->color(), classic.head);
    EXPECT_EQ(part<NoteLabel>(window, "textLabel")->color(), classic.text);
}

TEST_F(NoteLayoutTest, WithoutTheDateLineTheTextReachesTheBottomBorder)
{
    NoteWindow *window = addAndShow();

    // Without a request for the date line, no date label exists at all. The text then ends at 200
    // - 8 = 192, the same as the body's bottom (2 + 190).
    EXPECT_EQ(part<NoteLabel>(window, "dateLabel"), nullptr);
    EXPECT_EQ(bottomOf(part<NoteLabel>(window, "textLabel")), 200 - 8);
    EXPECT_EQ(bottomOf(part<NoteLabel>(window, "textLabel")), bottomOf(part<NoteBackground>(window, "noteBody")));
}

TEST_F(NoteLayoutTest, TheDateLineShowsTheLastChangeRightAlignedBelowTheText)
{
    Note note;
    note.assign(notes().defaultNote());
    note.width = 300;
    note.height = 200;
    // Asks for the date line; the date itself is set on the next line.
    note.setAddModDate(1);
    note.setModDate(encodeDateTime(2024, 2, 1, 8, 30, 0));
    NoteWindow *window = show(addNote(note));

    ASSERT_NE(part<NoteLabel>(window, "dateLabel"), nullptr);
    EXPECT_EQ(part<NoteLabel>(window, "dateLabel")->caption(), dateTimeToStr(encodeDateTime(2024, 2, 1, 8, 30, 0)));
    EXPECT_EQ(part<NoteLabel>(window, "dateLabel")->alignment(), Qt::AlignRight);
    EXPECT_EQ(part<NoteLabel>(window, "dateLabel")->color(), window->face().headColor);
    EXPECT_EQ(part<NoteLabel>(window, "dateLabel")->y(), bottomOf(part<NoteLabel>(window, "textLabel")));
    // 290 - 4 = 286. The text loses the date label's height, so the date sits directly under the
    // text and still ends at 192.
    EXPECT_EQ(part<NoteLabel>(window, "dateLabel")->width(), 290 - 4);
    EXPECT_EQ(bottomOf(part<NoteLabel>(window, "textLabel")), 200 - 8 - part<NoteLabel>(window, "dateLabel")->height());
}

TEST_F(NoteLayoutTest, LinesAreAlignedAsTheNoteAsks)
{
    struct Case
    {
        // With alignSet 0 the note's own values are ignored, giving a centred header and left
        // text. With alignSet 1, value 1 means left, 2 centred and 3 right, while 0 falls back to
        // those same defaults.
        int alignSet, headAlign, textAlign;
        Qt::Alignment head, text;
    };
    const Case cases[] = {
        {0, 1, 3, Qt::AlignHCenter, Qt::AlignLeft}, {1, 1, 2, Qt::AlignLeft, Qt::AlignHCenter},
        {1, 3, 3, Qt::AlignRight, Qt::AlignRight},  {1, 2, 1, Qt::AlignHCenter, Qt::AlignLeft},
        {1, 0, 0, Qt::AlignHCenter, Qt::AlignLeft},
    };
    for (const Case &c : cases) {
        Note note;
        note.assign(notes().defaultNote());
        note.width = 300;
        note.height = 200;
        note.setAlignSet(uint8_t(c.alignSet));
        note.setHeadAlign(uint8_t(c.headAlign));
        note.setTextAlign(uint8_t(c.textAlign));
        NoteWindow *window = show(addNote(note));
        EXPECT_EQ(part<NoteLabel>(window, "headerLabel")->alignment(), c.head) << c.alignSet << c.headAlign;
        EXPECT_EQ(part<NoteLabel>(window, "textLabel")->alignment(), c.text) << c.alignSet << c.textAlign;
        // The header stays on a single line, while the text wraps.
        EXPECT_FALSE(part<NoteLabel>(window, "headerLabel")->wordWrap());
        EXPECT_TRUE(part<NoteLabel>(window, "textLabel")->wordWrap());
    }
}

TEST_F(NoteLayoutTest, LinesUseTheSettingsFontsAndTheNotesColours)
{
    // Changed before the window is built, so the new font is in place when the labels are created.
    settings().headerFont.size = 15;
    settings().headerFont.style.bold = true;
    NoteWindow *window = addAndShow();

    EXPECT_EQ(part<NoteLabel>(window, "headerLabel")->font().pointSize(), 15);
    EXPECT_TRUE(part<NoteLabel>(window, "headerLabel")->font().bold());
    EXPECT_EQ(part<NoteLabel>(window, "headerLabel")->caption(), QStringLiteral("Shopping"));
    EXPECT_EQ(part<NoteLabel>(window, "textLabel")->caption(), QStringLiteral("Milk\nBread"));
    EXPECT_EQ(part<NoteLabel>(window, "headerLabel")->color(), window->face().headColor);
    EXPECT_EQ(part<NoteLabel>(window, "textLabel")->color(), window->face().textColor);
    EXPECT_FALSE(part<NoteLabel>(window, "headerLabel")->autoFillBackground());
}

// Colours that change in the store, whoever changed them, show everywhere
// on the note.
TEST_F(NoteLayoutTest, NewColoursInTheStoreShowEverywhere)
{
    NoteWindow *window = addAndShow();

    // The three colours go in the order background, header, text, as the checks below show.
    notes().setColors(window->noteId(), {rgbColor(1, 2, 3), rgbColor(4, 5, 6), rgbColor(7, 8, 9)});

    EXPECT_EQ(part<NoteBackground>(window, "noteBody")->color(), rgbColor(1, 2, 3));
    EXPECT_EQ(part<QWidget>(window, "notePanel")->palette().color(QPalette::Window), toQColor(rgbColor(1, 2, 3)));
    EXPECT_EQ(part<NoteLabel>(window, "headerLabel")->color(), rgbColor(4, 5, 6));
    EXPECT_EQ(part<NoteLabel>(window, "textLabel")->color(), rgbColor(7, 8, 9));
}

TEST_F(NoteLayoutTest, ANewWindowStartsFullyOpaque)
{
    // Static so the lambda can reach it without capturing anything. It is cleared because it keeps
    // its contents between tests.
    static QList<int> applied;
    applied.clear();
    settings().useAlpha = true;
    settings().maxAValue = 200;
    setOpacityApplier([](QWidget *, int alpha) { applied.append(alpha); });
    NoteWindow *window = addAndShow();

    // Even with alpha use on and a maximum of 200, a new window reports 255 and never calls the
    // applier.
    EXPECT_EQ(window->alpha(), 255.0f);
    EXPECT_EQ(window->shownOpacity(), 255);
    EXPECT_TRUE(applied.isEmpty()) << "a new window is opaque without being told";
}

TEST_F(NoteLayoutTest, ANoteNotShownHidesOnALanguageChange)
{
    NoteWindow *window = addAndShow();
    // Marking the note off the desktop and then applying a language must hide its window, not show
    // it again.
    notes().markOffDesktop(window->noteId());

    window->applyLanguage();

    EXPECT_FALSE(window->isVisible());
}
