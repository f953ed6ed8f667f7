#pragma once
// One note on the desktop: a borderless, resizable tool window without a
// taskbar entry, painted in the note's colours, with a row of small buttons
// at the top, the header line, the text and an optional date line. The
// widget is the window itself.
//
// The window talks back by signals: the note desk connects them when it
// puts the window on the desktop.

#include "notes/Note.h"
#include "platform/Color.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class NoteButton;
class QFont;
class NoteLabel;
class NoteBackground;
class NoteDialog;
class ShownNote;
struct ColorScheme;
struct NoteEntry;
struct ImageList;

class NoteWindow : public QWidget
{
    Q_OBJECT
public:
    enum class CloseState {
        OnDesktop, // shown, or put away for later
        Closed,    // closed by the user; the next tick removes the window
        Deleted,   // closed and its note deleted
    };

    // Layout: the width of the resize border and of the bevel inside it.
    static constexpr int BorderWidth = 3;
    static constexpr int BevelWidth = 1;
    static constexpr int MinWidth = 150;
    static constexpr int MinHeight = 120;

    NoteWindow();
    ~NoteWindow() override;

    // --- what the desk gives the window before it is built
    void setEntry(ShownNote *entry);
    ShownNote *entry() const { return m_entry; }
    void setButtonImages(const ImageList *images) { m_images = images; }
    const ImageList *buttonImages() const { return m_images; }
    void setListNode(NoteEntry *node) { m_listNode = node; }
    NoteEntry *listNode() const { return m_listNode; }
    Note &note() { return m_note; }
    const Note &note() const { return m_note; }
    // The stored size code (a share of the screen) whose pixels the window
    // shows, or -1 for a size in pixels. A resize by the border makes the
    // size pixels.
    void setSizeCode(int code);
    int sizeCode() const { return m_sizeCode; }
    // What the note dialog edits: the note with its size code.
    Note noteToEdit() const;

    // --- state the desk, the scheduler and the fader read and set
    CloseState closeState() const { return m_closeState; }
    bool isClosed() const { return m_closeState != CloseState::OnDesktop; }
    // The note's note was deleted elsewhere: the window leaves at the next tick.
    void detachDeletedNote();
    float alpha() const { return m_alpha; }
    void setAlpha(float alpha) { m_alpha = alpha; }
    // The opacity (0..255) the window is to show. It reaches the window
    // system only while the desktop can show it, and only when it changes.
    void showOpacity(int value);
    int shownOpacity() const { return m_opacity; }
    // Sends the opacity the window is to show if the window system holds
    // another one: for a desktop that has just begun to show opacity.
    void sendOpacity();
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }
    bool isFadedOut() const { return m_fadedOut; }
    void setFadedOut(bool fadedOut) { m_fadedOut = fadedOut; }
    bool isDragging() const { return m_dragging; }
    // The mouse pointer is over the window, as its enter and leave events
    // tell: the hover check reads this instead of asking where the pointer is.
    bool isPointerInside() const { return m_pointerInside; }
    bool isSizing() const { return m_sizing; }
    // Waiting for the answer to its close or delete question.
    bool isClosing() const { return m_closing; }
    int savedHeight() const { return m_savedHeight; }
    int savedLeft() const { return m_savedLeft; }
    // Where the note is, as its record says.
    QRect noteRect() const;
    NoteDialog *editDialog() const;
    void setEditDialog(NoteDialog *dialog);

    // --- building and layout
    void buildWindow();
    void applyLayout();
    void relayout();
    void applyColors();
    // The note's fonts changed: its lines take them and are measured again.
    void applyFonts();
    void applyLanguage();
    // The screens or their work areas changed: a note now off its work
    // area (or on no screen) comes back onto it, and its place is stored.
    void followWorkArea();
    // The colours of a scheme, taken from the note menu; the window and its
    // stored note both change.
    void takeScheme(const ColorScheme &scheme);

    // --- what the user can do with the note
    void closeNote();
    void deletePermanently();
    void toggleCollapsed();
    void putAway();
    void remindLater(int minutes);
    void editNote();
    void toggleOnTop();
    void vipFlash();
    void hoverMove();
    // Ends any fade and shows the note at the settings' highest opacity.
    void makeSolid();
    // The press that starts a drag by the body; the window follows the
    // mouse until the button is released.
    void startDrag(Qt::MouseButtons buttons);
    // Rolls a rolled-up note out: its saved left and height come back.
    void rollOut();
    // A resize by the border: the proposed rectangle is clamped in place.
    void onSizing(QRect &proposed);
    void onExitSizeMove();
    void beginSizing();
    void endSizing();
    // F1: the help page, in the browser.
    void openHelp();

signals:
    void contextMenuRequested(NoteWindow *window, QPoint globalPos);
    void editRequested(NoteWindow *window);
    // The note is to be deleted from the notes list; the desk renumbers the
    // other windows.
    void deleteRequested(NoteEntry *node);
    // A close or delete question was asked or answered.
    void closeConfirmationChanged();
    // What a list of the notes shows may have changed.
    void changed();
    // A message box is about to open over the notes, and has closed.
    void systemDialogOpening();
    void systemDialogClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Building (NoteWindow.cpp)
    void buildContents();
    NoteButton *makeButton(int image, const char *name, void (NoteWindow::*click)());
    void measureLines(const QFont &headerFont, const QFont &textFont);
    void buildLabels(const QFont &headerFont, const QFont &textFont);
    void applyAlignment();
    void takeSkinColors();
    void setPanelColor(Rgb color);
    void placeRightButtons();
    void applyButtonHints();
    bool keepOnWorkArea();
    QRect unrolledRect() const;
    void applyTranslucency();
    void storePlaceAndSave();
    int panelWidth() const;
    int panelHeight() const;
    bool dateLineSet() const;
    bool dateLineShown() const;

    // Window placement
    void placeAndShow();
    void hideInPlace();

    // Commands (NoteWindowCommands.cpp)
    bool confirmPermanentLoss();
    void setClosing(bool closing);
    void markSolidAfterRollOut();

    // Mouse (NoteWindowMouse.cpp)
    void layoutLabelsWhileSizing();
    Qt::Edges bordersAt(QPoint windowPos) const;
    bool isBody(QObject *watched) const;
    bool mousePressed(QObject *watched, QMouseEvent *event);
    void mouseMoved(QMouseEvent *event);
    void mouseReleased();
    void finishDrag();
    void resizeTo(QPoint globalPos);

    ShownNote *m_entry = nullptr;
    const ImageList *m_images = nullptr;
    Note m_note;
    NoteEntry *m_listNode = nullptr;
    QWidget *m_panel = nullptr;
    NoteButton *m_closeButton = nullptr;
    NoteButton *m_hideButton = nullptr;
    NoteButton *m_remindButton = nullptr;
    NoteButton *m_editButton = nullptr;
    NoteButton *m_pinButton = nullptr;
    NoteButton *m_unpinButton = nullptr;
    NoteButton *m_deleteButton = nullptr;
    NoteLabel *m_headerLabel = nullptr;
    NoteLabel *m_textLabel = nullptr;
    NoteLabel *m_dateLabel = nullptr;
    NoteBackground *m_background = nullptr;
    QRect m_dragRect;
    int m_savedHeight = -1;
    int m_savedLeft = -1;
    int m_sizeCode = -1;
    // Cleared by itself if the dialog goes away first.
    QPointer<NoteDialog> m_editDialog;
    bool m_sizing = false;
    CloseState m_closeState = CloseState::OnDesktop;
    float m_alpha = 255;
    int m_opacity = 255;     // what the window is to show
    int m_sentOpacity = 255; // what the window system was told; a new window is opaque
    bool m_closing = false;
    bool m_fadedOut = false;
    bool m_opaque = true;
    bool m_dragging = false;
    bool m_pointerInside = false;
    int m_headerHeight = 0;
    int m_headerTop = 22;
    int m_dateHeight = 0;
    Rgb m_vipSavedColor = 0;
    Rgb m_vipBackgr = 0;
    Rgb m_vipHead = 0;

    enum class Gesture { None, Drag, Resize };
    Gesture m_gesture = Gesture::None;
    QPoint m_gestureStart;   // global mouse position at the press
    QRect m_gestureGeometry; // window geometry at the press
    Qt::Edges m_resizeEdges;
};
