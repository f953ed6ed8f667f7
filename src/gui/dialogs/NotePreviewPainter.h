#pragma once
// Draws a note miniature into a picture, as the note's window would look:
// its outline, background, button pictures, header and the body lines that
// fit. Used by the default-note example and the About page's tips.

class QImage;
class Note;
class TextMeasure;
struct ImageList;

// The note stands at its own left, top, width and height in picture
// pixels. headAlign and textAlign are the template's alignments (see
// layOutNotePreview). buttonImages holds the note buttons' two-glyph
// pictures.
void paintNotePreview(QImage &picture, const Note &note, int headAlign, int textAlign,
                      const ImageList &buttonImages, const TextMeasure &measure);
