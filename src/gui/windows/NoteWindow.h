#pragma once
// One note on the desktop: a borderless, resizable tool window without a
// taskbar entry, painted in the note's colours, with a row of small buttons
// at the top, the header line, the text and an optional date line.
// The widget is the window itself (what the design calls its Handle).

#include "notes/Note.h"
#include "platform/Color.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

class ShownNote;
class NoteButton;
class NoteLabel;
class NoteBackground;
class NoteDialog;
struct NoteEntry;
struct ImageList;

class NoteWindow : public QWidget
{
    Q_OBJECT
public:
    NoteWindow();
    ~NoteWindow() override;

    // Building and layout
    void buildWindow(QObject *owner);
    void applyLayout();
    void relayout();
    void applyColors();
    void applyLanguage();

    // What the user can do with the note
    void closeNote(QObject *sender);
    void deletePermanently(QObject *sender);
    void toggleCollapsed();
    void putAway();
    void editNote();
    void toggleOnTop();
    void tagPopupMenu();
    void vipFlash();
    void hoverMove();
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

    // The entry of the shown windows that holds this window; null when
    // there is none.
    ShownNote *findOwnEntry() const;

    // Called with the main lock held: every window of the note loses its
    // node and leaves at the next tick; the others are renumbered.
    static void deleteNoteOfWindow(NoteEntry *node);

    // Fields, as the other parts read and write them
    const ImageList *images = nullptr;
    Note note;
    NoteEntry *listNode = nullptr;
    QWidget *panel = nullptr;
    NoteButton *closeButton = nullptr;
    NoteButton *hideButton = nullptr;
    NoteButton *remindButton = nullptr;
    NoteButton *editButton = nullptr;
    NoteButton *pinButton = nullptr;
    NoteButton *unpinButton = nullptr;
    NoteButton *deleteButton = nullptr;
    NoteLabel *headerLabel = nullptr;
    NoteLabel *textLabel = nullptr;
    NoteLabel *dateLabel = nullptr;
    NoteBackground *background = nullptr;
    QRect dragRect;
    int savedHeight = -1;
    int savedLeft = -1;
    // Cleared by itself if the dialog goes away first.
    QPointer<NoteDialog> editDialog;
    bool sizing = false;
    int closeState = -1; // -1 on the desktop, 0 closed, 1 closed and deleted
    float alpha = 255;
    bool closing = false;
    bool fadedOut = false;
    bool opaque = true;
    bool dragging = false;
    int headerHeight = 0;
    int headerTop = 22;
    int dateHeight = 0;
    Rgb vipSavedColor = 0;
    Rgb vipBackgr = 0;
    Rgb vipHead = 0;
    int minWidth = 150;
    int minHeight = 120;

    // Layout constants: border width, bevel width.
    static constexpr int BorderWidth = 3;
    static constexpr int BevelWidth = 1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Building (NoteWindow.cpp)
    void buildContents();
    NoteButton *makeButton(int image, void (NoteWindow::*click)());
    void measureLines();
    void buildLabels();
    void applyAlignment();
    void takeSkinColors();
    void setPanelColor(Rgb color);
    void placeRightButtons();
    void applyButtonHints();
    void keepOnWorkArea();
    void applyTranslucency();
    void storePlaceAndSave();
    int panelWidth() const;
    int panelHeight() const;
    bool dateLineSet() const;
    bool dateLineShown() const;

    // Window placement
    QRect noteRect() const;
    void placeAndShow();
    void hideInPlace();

    // Commands (NoteWindowCommands.cpp)
    bool confirmPermanentLoss(QObject *sender);
    void openEditDialog();
    void markEntrySolid();

    // Mouse (NoteWindowMouse.cpp)
    void layoutLabelsWhileSizing();
    Qt::Edges bordersAt(QPoint windowPos) const;
    bool isBody(QObject *watched) const;
    bool mousePressed(QObject *watched, QMouseEvent *event);
    void mouseMoved(QMouseEvent *event);
    void mouseReleased();
    void finishDrag();
    void resizeTo(QPoint globalPos);

    enum class Gesture { None, Drag, Resize };
    Gesture gesture = Gesture::None;
    QPoint gestureStart;     // global mouse position at the press
    QRect gestureGeometry;   // window geometry at the press
    Qt::Edges resizeEdges;
};
