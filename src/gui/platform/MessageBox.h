#pragma once
// Message boxes with the buttons the program asks for. Tests answer them
// through a responder instead of a real modal box.

#include <QPoint>
#include <QString>
#include <functional>

class QWidget;

namespace MessageBox {

enum class Icon { None, Information, warning, Error, Question };
enum class Buttons { Ok, YesNoCancel };
// The button pressed.
enum class Answer { Ok, Cancel, Yes, No };

// Shows a modal box and returns the button pressed (Cancel when it is closed
// otherwise). With a position, the box's top-left corner goes there. Without
// a title the box carries the application's title. Enter presses the default
// button of Yes, No and Cancel.
Answer show(QWidget *parent, const QString &text, Icon icon, Buttons buttons, const QString &title = QString(),
            const QPoint *position = nullptr, Answer defaultButton = Answer::Yes);

// The application's title in the current language (the program's name and
// version); the program sets it whenever the language changes.
void setApplicationTitle(const QString &title);
QString applicationTitle();

// Tests answer every box here: the responder gets the text and returns the
// button to press. An empty responder shows real boxes again.
using Responder = std::function<Answer(const QString &text)>;
void setResponder(Responder responder);

} // namespace MessageBox
