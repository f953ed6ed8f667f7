// Building a note window: its controls, their places and colours, rolling
// up to the screen edge and keeping the note on the work area.

#include "WindowFixture.h"

#include "app/Globals.h"
#include "app/PinvaleApp.h"
#include "notes/NoteStore.h"
#include "settings/UiTexts.h"
#include "settings/Settings.h"
#include "windows/NoteBackground.h"
#include "windows/NoteButton.h"
#include "windows/NoteGlyphs.h"
#include "windows/NoteLabel.h"
#include "windows/NoteWindow.h"
#include "windows/Opacity.h"

#include <QImage>

namespace {

int bottomOf(const QWidget *widget)
{
    return widget->y() + widget->height();
}

} // namespace

using NoteLayoutTest = WindowTest;

TEST_F(NoteLayoutTest, A300By200NoteGetsItsBackgroundButtonsAndLinesInPlace)
{
    NoteWindow *window = AddAndShow();

    EXPECT_EQ(window->geometry(), QRect(100, 100, 300, 200));
    EXPECT_EQ(window->panel->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(window->background->geometry(), QRect(2, 2, 290, 190));
    const std::pair<NoteButton *, int> lefts[] = {
        {window->closeButton, 274}, {window->hideButton, 254}, {window->remindButton, 234},
        {window->deleteButton, 214}, {window->editButton, 22},  {window->pinButton, 4},
        {window->unpinButton, 4},
    };
    for (const auto &[button, left] : lefts)
        EXPECT_EQ(button->geometry(), QRect(left, 4, 18, 18)) << button->glyphIndex();

    EXPECT_EQ(window->headerLabel->geometry(), QRect(4, 22, 287, window->headerHeight));
    EXPECT_EQ(window->textLabel->geometry().topLeft(), QPoint(4, 22 + window->headerHeight));
    EXPECT_EQ(window->textLabel->width(), 288);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(NoteLayoutTest, ButtonsShowTheirOwnPicturesAndHints)
{
    NoteWindow *window = AddAndShow();

    const std::tuple<NoteButton *, int, int> buttons[] = {
        {window->closeButton, 0, 34}, {window->hideButton, 1, 35}, {window->remindButton, 2, 36},
        {window->deleteButton, 7, 37}, {window->editButton, 3, 38}, {window->pinButton, 4, 39},
        {window->unpinButton, 5, 39},
    };
    for (const auto &[button, image, hint] : buttons) {
        EXPECT_EQ(button->glyphIndex(), image);
        EXPECT_EQ(button->toolTip(), Language->textHint(hint));
        EXPECT_FALSE(button->toolTip().isEmpty());
    }
    EXPECT_EQ(window->closeButton->toolTip(), QStringLiteral("Close"));
}

TEST_F(NoteLayoutTest, PinShowsWhileOnTopAndUnpinOtherwise)
{
    for (const bool onTop : {false, true}) {
        NoteSetup setup;
        setup.onTop = onTop;
        NoteWindow *window = AddAndShow(setup);
        EXPECT_EQ(!window->pinButton->isHidden(), onTop);
        EXPECT_EQ(!window->unpinButton->isHidden(), !onTop);
        EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    }
}

TEST_F(NoteLayoutTest, NoteButtonPicturesAreAColourGlyphAndItsGreyTwin)
{
    const ImageList images = makeNoteButtonImages();
    ASSERT_EQ(images.images.size(), 8);
    EXPECT_EQ(images.width, 28);
    EXPECT_EQ(images.height, 14);
    for (const int index : {0, 1, 2, 3, 4, 5, 7}) {
        const QImage picture = images.image(index).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.size(), QSize(28, 14)) << index;
        int painted = 0;
        bool colourful = false;
        for (int y = 0; y < 14; ++y) {
            for (int x = 0; x < 14; ++x) {
                const QRgb glyph = picture.pixel(x, y);
                const QRgb grey = picture.pixel(x + 14, y);
                EXPECT_EQ(qAlpha(glyph), qAlpha(grey));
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
        EXPECT_GT(painted, 10) << index;
        EXPECT_TRUE(colourful) << index;
    }
    // The close cross is red.
    const QImage cross = images.glyph(0, 0).toImage();
    const QRgb middle = cross.pixel(7, 7);
    EXPECT_GT(qRed(middle), 2 * qGreen(middle));
}

TEST_F(NoteLayoutTest, RollingUpParksTheNoteAtTheNearerScreenEdge)
{
    struct Case
    {
        int left;
        int parkedLeft;
    };
    for (const Case c : {Case{100, -290}, Case{700, 1270}}) {
        NoteSetup setup;
        setup.left = c.left;
        NoteWindow *window = AddAndShow(setup);
        const int textAndHeader = window->textLabel->height() + window->headerLabel->height();

        window->toggleCollapsed();

        EXPECT_EQ(window->note.left, c.parkedLeft);
        EXPECT_EQ(window->x(), c.parkedLeft);
        EXPECT_EQ(window->savedLeft, c.left);
        EXPECT_EQ(window->savedHeight, textAndHeader - 3);
        EXPECT_EQ(window->note.height, 200 - window->savedHeight);
        EXPECT_TRUE(window->dragging);
        // The stored place stays the one before rolling up; the roll-up
        // itself is stored.
        EXPECT_EQ(window->listNode->record.left, c.left);
        EXPECT_EQ(window->listNode->record.height, 200);
        EXPECT_EQ(window->listNode->record.collapsed, 1);
        EXPECT_EQ(Notes->modified, 0);
        EXPECT_EQ(StoredLeftOnDisk(window->note.number), c.left);
    }
}

TEST_F(NoteLayoutTest, ANoteBeyondTheWorkAreaIsPulledBackOnePixelInsideAndSaved)
{
    NoteSetup setup;
    setup.left = 1100;
    setup.top = 900;
    NoteWindow *window = AddAndShow(setup);

    EXPECT_EQ(window->note.left, 1280 - 300 - 1);
    EXPECT_EQ(window->note.top, 994 - 200 - 1);
    EXPECT_EQ(window->geometry(), QRect(979, 793, 300, 200));
    EXPECT_EQ(window->listNode->record.left, 979);
    EXPECT_EQ(window->listNode->record.top, 793);
    EXPECT_EQ(Notes->modified, 0);
    EXPECT_EQ(StoredLeftOnDisk(window->note.number), 979);
}

TEST_F(NoteLayoutTest, AnEmptyHeaderStillGetsOneLinesHeight)
{
    NoteWindow *withHeader = AddAndShow();
    NoteSetup setup;
    setup.header.clear();
    NoteWindow *empty = AddAndShow(setup);

    EXPECT_GT(empty->headerHeight, 0);
    EXPECT_EQ(empty->headerHeight, withHeader->headerHeight);
    EXPECT_EQ(empty->textLabel->y(), 22 + empty->headerHeight);
}

TEST_F(NoteLayoutTest, ASkinIndexOutsideTheSkinsShowsTheFirstSkin)
{
    Note note;
    note.assign(Notes->defaultNote);
    note.width = 300;
    note.height = 200;
    note.setUseSkin(1);
    note.setSkinIndex(9);
    NoteWindow *window = show(addNote(note));

    const NoteSkin &classic = Notes->skins[0];
    EXPECT_EQ(classic.name, QStringLiteral("Classic paper"));
    EXPECT_EQ(window->note.skinIndex(), 0);
    EXPECT_EQ(window->note.backgrColor, classic.backgr);
    EXPECT_EQ(window->note.headColor, classic.head);
    EXPECT_EQ(window->note.textColor, classic.text);
    EXPECT_EQ(window->background->color(), classic.backgr);
    EXPECT_EQ(window->panel->palette().color(QPalette::Window), toQColor(classic.backgr));
    EXPECT_EQ(window->headerLabel->color(), classic.head);
    EXPECT_EQ(window->textLabel->color(), classic.text);
}

TEST_F(NoteLayoutTest, WithoutTheDateLineTheTextReachesTheBottomBorder)
{
    NoteWindow *window = AddAndShow();

    EXPECT_EQ(window->dateLabel, nullptr);
    EXPECT_EQ(bottomOf(window->textLabel), 200 - 8);
    EXPECT_EQ(bottomOf(window->textLabel), bottomOf(window->background));
}

TEST_F(NoteLayoutTest, TheDateLineShowsTheLastChangeRightAlignedBelowTheText)
{
    Note note;
    note.assign(Notes->defaultNote);
    note.width = 300;
    note.height = 200;
    note.setAddModDate(1);
    note.setModDate(encodeDateTime(2024, 2, 1, 8, 30, 0));
    NoteWindow *window = show(addNote(note));

    ASSERT_NE(window->dateLabel, nullptr);
    EXPECT_EQ(window->dateLabel->caption(), dateTimeToStr(encodeDateTime(2024, 2, 1, 8, 30, 0)));
    EXPECT_EQ(window->dateLabel->alignment(), Qt::AlignRight);
    EXPECT_EQ(window->dateLabel->color(), window->note.headColor);
    EXPECT_EQ(window->dateLabel->y(), bottomOf(window->textLabel));
    EXPECT_EQ(window->dateLabel->width(), 290 - 4);
    EXPECT_EQ(bottomOf(window->textLabel), 200 - 8 - window->dateHeight);
}

TEST_F(NoteLayoutTest, LinesAreAlignedAsTheNoteAsks)
{
    struct Case
    {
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
        note.assign(Notes->defaultNote);
        note.width = 300;
        note.height = 200;
        note.setAlignSet(uint8_t(c.alignSet));
        note.setHeadAlign(uint8_t(c.headAlign));
        note.setTextAlign(uint8_t(c.textAlign));
        NoteWindow *window = show(addNote(note));
        EXPECT_EQ(window->headerLabel->alignment(), c.head) << c.alignSet << c.headAlign;
        EXPECT_EQ(window->textLabel->alignment(), c.text) << c.alignSet << c.textAlign;
        EXPECT_FALSE(window->headerLabel->wordWrap());
        EXPECT_TRUE(window->textLabel->wordWrap());
    }
}

TEST_F(NoteLayoutTest, LinesUseTheSettingsFontsAndTheNotesColours)
{
    Vars->headerFont.size = 15;
    Vars->headerFont.style.bold = true;
    NoteWindow *window = AddAndShow();

    EXPECT_EQ(window->headerLabel->font().pointSize(), 15);
    EXPECT_TRUE(window->headerLabel->font().bold());
    EXPECT_EQ(window->headerLabel->caption(), QStringLiteral("Shopping"));
    EXPECT_EQ(window->textLabel->caption(), QStringLiteral("Milk\nBread"));
    EXPECT_EQ(window->headerLabel->color(), window->note.headColor);
    EXPECT_EQ(window->textLabel->color(), window->note.textColor);
    EXPECT_FALSE(window->headerLabel->autoFillBackground());
}

TEST_F(NoteLayoutTest, ApplyColorsTakesTheNewColoursEverywhere)
{
    NoteWindow *window = AddAndShow();
    window->note.backgrColor = rgbColor(1, 2, 3);
    window->note.headColor = rgbColor(4, 5, 6);
    window->note.textColor = rgbColor(7, 8, 9);

    window->applyColors();

    EXPECT_EQ(window->background->color(), rgbColor(1, 2, 3));
    EXPECT_EQ(window->panel->palette().color(QPalette::Window), toQColor(rgbColor(1, 2, 3)));
    EXPECT_EQ(window->headerLabel->color(), rgbColor(4, 5, 6));
    EXPECT_EQ(window->textLabel->color(), rgbColor(7, 8, 9));
}

TEST_F(NoteLayoutTest, ANewWindowStartsFullyOpaque)
{
    static QList<int> applied;
    applied.clear();
    Vars->useAlpha = true;
    Vars->maxAValue = 200;
    setOpacityApplier([](QWidget *, int alpha) { applied.append(alpha); });
    NoteWindow *window = AddAndShow();

    EXPECT_EQ(window->alpha, 255.0f);
    ASSERT_FALSE(applied.isEmpty());
    EXPECT_EQ(applied.last(), 255);
}

TEST_F(NoteLayoutTest, ANoteNotShownHidesOnALanguageChange)
{
    NoteWindow *window = AddAndShow();
    window->listNode->shown = 0;

    window->applyLanguage();

    EXPECT_FALSE(window->isVisible());
}
